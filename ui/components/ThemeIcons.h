#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class QAbstractButton;
class QWidget;

namespace Ui::Components {

// The ":/ui/<name>" icons in the variant that reads on the current theme: dark strokes on the light
// theme, light strokes (":/ui/light/<name>") on the dark one. Code that sets an icon takes it from here;
// a theme change swaps the icons the buttons already wear, those of the forms included, and under the
// dark theme a button built later gets its variant when it is first polished.
class ThemeIcons : public QObject {
    Q_OBJECT

public:
    static bool isDark();
    // Keeps the theme and swaps the icons of every window's buttons to its variant.
    static void setDark(bool dark);
    // The resource path of the icon's variant, with its suffix.
    static QString path(const QString& name, bool dark);
    // The icon of that name in the current theme's variant.
    static QIcon icon(const QString& name);
    // Puts the current variant on every button below root (root included) that wears one of the icons.
    static void apply(QWidget* root);
    // The name of the icon the button wears, either variant; empty for an icon of another source.
    static QString nameOf(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemeIcons() = default;
    static ThemeIcons& instance();
    static void applyTo(QAbstractButton* button);

    static bool _dark;
};

} // namespace Ui::Components
