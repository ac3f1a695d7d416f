#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

class QWidget;

// Helpers for tests of generated forms.
namespace FormTesting {

// Installs one language's compiled catalogue in place of the one installed before; the last one is removed
// when the switch goes.
class CatalogueSwitch {
public:
    ~CatalogueSwitch();

    // False when the catalogue of that language cannot be loaded.
    bool use(const QString& language);

private:
    std::unique_ptr<QTranslator> _translator;
};

// Object names of the widgets Tab reaches after start, at most length of them: widgets that take no tab
// focus are passed over, and so are the parts of a compound widget (the spin box's line edit).
QStringList tabChainFrom(QWidget* start, int length);

} // namespace FormTesting
