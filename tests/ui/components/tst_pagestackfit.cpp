// The page stack's width: as wide as the widest page in use. A page out of use (its class unloaded) no
// longer holds the stack wide, unless it is the page shown.
#include "ui/components/PageStackFit.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using Ui::Components::PageStackFit;

namespace {

// A page as the window's are: a grid layout around a scroll area whose content holds a label this wide.
QWidget* makePage(int content_width)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* label = new QLabel;
    label->setMinimumWidth(content_width);
    column->addWidget(label);
    area->setWidget(content);
    grid->addWidget(area, 0, 0);
    return page;
}

} // namespace

class TestPageStackFit : public QObject {
    Q_OBJECT

private slots:
    void pagesOutOfUseLetTheStackNarrow()
    {
        QStackedWidget stack;
        stack.addWidget(makePage(100));
        QWidget* wide = makePage(600);
        QWidget* narrow = makePage(300);
        stack.addWidget(wide);
        stack.addWidget(narrow);
        auto* fit = new PageStackFit(&stack, 50);
        const int with_wide = fit->neededWidth();
        QCOMPARE(stack.width(), with_wide);

        // The wide page's class loads, then another class replaces it.
        PageStackFit::setPageInUse(wide, true);
        PageStackFit::setPageInUse(narrow, true);
        QTRY_COMPARE(stack.width(), with_wide);
        PageStackFit::setPageInUse(wide, false);
        QTRY_VERIFY(stack.width() < with_wide);
        const int without_wide = stack.width();
        QVERIFY(without_wide >= 300);
        QCOMPARE(without_wide, fit->neededWidth());

        // Shown, a page counts whatever its use.
        stack.setCurrentWidget(wide);
        QTRY_COMPARE(stack.width(), with_wide);
        stack.setCurrentIndex(0);
        QTRY_COMPARE(stack.width(), without_wide);

        // Back in use: wide again.
        PageStackFit::setPageInUse(wide, true);
        QTRY_COMPARE(stack.width(), with_wide);
    }
};

QTEST_MAIN(TestPageStackFit)
#include "tst_pagestackfit.moc"
