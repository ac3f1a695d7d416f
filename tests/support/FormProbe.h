#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>
#include <QTranslator>
#include <QtDebug>
#include <memory>

namespace Ui {
class MainWindow;
}

// Probes for tests of the generated main window form: where a widget sits, what it shows, how Tab moves.
namespace FormProbe {

// setupUi and retranslateUi of a generated form. The main window form's are compiled once, in the
// tqs_testforms library: as inline functions of thousands of lines, each test that called them would
// compile them again (about three quarters of such a test's compile time).
template <typename Form> void setupForm(Form& ui, QMainWindow& window)
{
    ui.setupUi(&window);
}
template <typename Form> void retranslateForm(Form& ui, QMainWindow& window)
{
    ui.retranslateUi(&window);
}
void setupForm(Ui::MainWindow& ui, QMainWindow& window);
void retranslateForm(Ui::MainWindow& ui, QMainWindow& window);

// A generated form set up on a plain window, with the compiled catalogue of one language at a time.
template <typename Form> class FormOnWindow {
public:
    FormOnWindow() { setupForm(ui, window); }
    ~FormOnWindow()
    {
        if (_translator)
            QCoreApplication::removeTranslator(_translator.get());
    }
    FormOnWindow(const FormOnWindow&) = delete;
    FormOnWindow& operator=(const FormOnWindow&) = delete;

    // Installs the catalogue in place of the previous one and retranslates the form, as a language load does.
    bool useLanguage(const QString& language)
    {
        if (_translator)
            QCoreApplication::removeTranslator(_translator.get());
        _translator = std::make_unique<QTranslator>();
        if (!_translator->load(QStringLiteral(":/translation/quillon_%1.qm").arg(language)))
            return false;
        QCoreApplication::installTranslator(_translator.get());
        retranslateForm(ui, window);
        return true;
    }

    QMainWindow window;
    Form ui;

private:
    std::unique_ptr<QTranslator> _translator;
};

// The text a widget shows: label and button text, item 0 of a combo box.
inline QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->count() > 0 ? combo->itemText(0) : QString();
    return QString();
}

// The innermost layout below root that holds the widget directly.
inline QLayout* layoutOf(const QWidget* root, QWidget* widget)
{
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        if (layout->indexOf(widget) >= 0)
            return layout;
    }
    return nullptr;
}

// Where an item sits in its layout: row, column, row span and column span in a grid, the index in a box.
inline QList<int> placeIn(QLayout* layout, int index)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = -1, column = -1, row_span = 0, column_span = 0;
        grid->getItemPosition(index, &row, &column, &row_span, &column_span);
        return {row, column, row_span, column_span};
    }
    return {index};
}

// Index of the page of the stack that holds the widget; -1 outside the stack.
inline int pageOf(const QStackedWidget* stack, const QWidget* widget)
{
    for (int i = 0; i < stack->count(); ++i) {
        if (stack->widget(i)->isAncestorOf(widget))
            return i;
    }
    return -1;
}

// The object names Tab reaches from start, as Tab moves: widgets that take no tab focus are passed
// over, and parts of a compound widget (the spin box's line edit) follow it in the chain and are skipped.
inline QStringList tabChainFrom(QWidget* start, int length)
{
    QStringList chain;
    QWidget* focus = start;
    QWidget* last = start;
    while (chain.size() < length) {
        focus = focus->nextInFocusChain();
        if (focus == start)
            break;
        if (!(focus->focusPolicy() & Qt::TabFocus) || last->isAncestorOf(focus))
            continue;
        chain << focus->objectName();
        last = focus;
    }
    return chain;
}

// What the page controller base needs of a page: a grid layout whose only item is a widget-resizing scroll
// area at row 0, column 0, and the page and the area at most page_width wide, its content content_width
// (the form's widths; the main window lifts them and widens the stack to what the pages need). Empty when
// the page keeps to it, else the first rule it breaks.
inline QString pageSkeletonFault(const QWidget* page, int page_width = 410, int content_width = 406)
{
    if (page->maximumWidth() != page_width)
        return QStringLiteral("page not at most %1 wide").arg(page_width);
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    if (!grid)
        return QStringLiteral("the page layout is no grid layout");
    if (grid->count() != 1)
        return QStringLiteral("the page layout holds %1 items").arg(grid->count());
    auto* scroll = qobject_cast<QScrollArea*>(grid->itemAt(0)->widget());
    if (!scroll)
        return QStringLiteral("item 0 of the page layout is no scroll area");
    if (placeIn(grid, 0) != QList<int>({0, 0, 1, 1}))
        return QStringLiteral("the scroll area is not alone at row 0, column 0");
    if (!scroll->widgetResizable())
        return QStringLiteral("the scroll area does not resize its widget");
    if (scroll->maximumWidth() != page_width)
        return QStringLiteral("scroll area not at most %1 wide").arg(page_width);
    if (!scroll->widget() || scroll->widget()->maximumWidth() != content_width)
        return QStringLiteral("no content widget of width %1").arg(content_width);
    return QString();
}

// Members and helpers of a test that builds the form afresh for every test function:
//     class TestPages : public QObject, protected FormProbe::FormTest<Ui::MainWindow> { ...
//         void init() { setUpForm(); }   void cleanup() { tearDownForm(); }
// or, sharing one form between the rows of a data-driven function:
//         void init() { setUpFormForFunction(); }   void cleanupTestCase() { tearDownForm(); }
template <typename Form> class FormTest {
protected:
    std::unique_ptr<FormOnWindow<Form>> _form;
    QMainWindow* _window = nullptr;
    Form* _ui = nullptr;
    QByteArray _formFunction;

    void setUpForm()
    {
        _form = std::make_unique<FormOnWindow<Form>>();
        _window = &_form->window;
        _ui = &_form->ui;
    }

    void tearDownForm()
    {
        _form.reset();
        _window = nullptr;
        _ui = nullptr;
        _formFunction.clear();
    }

    // Builds the form afresh for each test function; the rows of a data-driven function share it
    // (a form build costs about as much as a row's checks a hundred times over). Fits a function
    // whose rows each read or change only their own widgets and set the language they compare.
    void setUpFormForFunction()
    {
        const QByteArray function(QTest::currentTestFunction());
        if (_form && _formFunction == function)
            return;
        setUpForm();
        _formFunction = function;
    }

    void useLanguage(const QString& language) { QVERIFY(_form->useLanguage(language)); }

    template <typename T> T* child(const QString& name) const
    {
        auto* found = _window->findChild<T*>(name);
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }
};

} // namespace FormProbe
