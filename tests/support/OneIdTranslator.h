#pragma once

#include <QString>
#include <QTranslator>
#include <QtGlobal>

// Answers one message id with a fixed text and leaves every other id untranslated; installed over the
// catalogue, it stands in for a translation that differs in one message.
class OneIdTranslator : public QTranslator {
public:
    OneIdTranslator(const char* id, QString text) : _id(id), _text(std::move(text)) {}
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return qstrcmp(source, _id) == 0 ? _text : QString();
    }
    bool isEmpty() const override { return false; }

private:
    const char* _id;
    QString _text;
};
