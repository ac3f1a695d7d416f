/*
 * Holds the out-of-line helpers of the form tests: a catalogue switch that keeps at most one of
 * its own translators installed in the application, and a walk along the focus chain that records
 * the widgets Tab would stop at.
 */
#include "FormTesting.h"

#include <QCoreApplication>
#include <QWidget>

namespace FormTesting {

CatalogueSwitch::~CatalogueSwitch()
{
    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
}

bool CatalogueSwitch::use(const QString& language)
{
    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
    _translator = std::make_unique<QTranslator>();
    // On a failed load the old translator is already removed and the new one is never installed,
    // so no catalogue of this switch stays active.
    if (!_translator->load(QStringLiteral(":/translation/quillon_%1.qm").arg(language)))
        return false;
    QCoreApplication::installTranslator(_translator.get());
    return true;
}

QStringList tabChainFrom(QWidget* start, int length)
{
    QStringList chain;
    QWidget* focus = start;
    QWidget* last = start;
    while (chain.size() < length) {
        focus = focus->nextInFocusChain();
        // The focus chain is circular, so the walk stops after one full round and returns fewer
        // than length names when the chain is short.
        if (focus == start)
            break;
        if (!(focus->focusPolicy() & Qt::TabFocus) || last->isAncestorOf(focus))
            continue;
        chain << focus->objectName();
        last = focus;
    }
    return chain;
}

} // namespace FormTesting
