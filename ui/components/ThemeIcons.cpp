#include "ui/components/ThemeIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace Ui::Components {

namespace {

const QString DARK_PREFIX = QStringLiteral(":/ui/light/");
const QString LIGHT_PREFIX = QStringLiteral(":/ui/");
// Every icon is also listed under its name with the suffix, which spares the format probing of its content.
const QString SUFFIX = QStringLiteral(".svg");
// Forms set their icons from the resource path, which the icon does not keep: a button's icon is
// recognised by its picture at this size, once per icon it is given.
const QSize PROBE_SIZE(24, 24);
const char* const NAME_PROPERTY = "themeIconName";
const char* const KEY_PROPERTY = "themeIconKey";

// The icons handed out, by resource path.
class IconCache : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

QImage probe(const QIcon& icon)
{
    return icon.pixmap(PROBE_SIZE).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Both variants of every icon, rendered once.
const QList<QPair<QString, QImage>>& references()
{
    static const QList<QPair<QString, QImage>> images = [] {
        QList<QPair<QString, QImage>> list;
        const QStringList files =
            QDir(LIGHT_PREFIX).entryList({QLatin1Char('*') + SUFFIX}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const QString name = file.chopped(SUFFIX.size());
            for (bool dark : {false, true})
                list.append({name, probe(QIcon(ThemeIcons::path(name, dark)))});
        }
        return list;
    }();
    return images;
}

} // namespace

bool ThemeIcons::_dark = false;

bool ThemeIcons::isDark()
{
    return _dark;
}

ThemeIcons& ThemeIcons::instance()
{
    static ThemeIcons filter;
    return filter;
}

void ThemeIcons::setDark(bool dark)
{
    // The forms and the code give the light theme's variant until the dark theme comes.
    if (!dark && !_dark)
        return;
    _dark = dark;
    if (dark)
        qApp->installEventFilter(&instance());
    else
        qApp->removeEventFilter(&instance());
    for (QWidget* window : QApplication::topLevelWidgets())
        apply(window);
}

bool ThemeIcons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && _dark)
        applyTo(qobject_cast<QAbstractButton*>(watched));
    return QObject::eventFilter(watched, event);
}

QString ThemeIcons::path(const QString& name, bool dark)
{
    return (dark ? DARK_PREFIX : LIGHT_PREFIX) + name + SUFFIX;
}

QIcon ThemeIcons::icon(const QString& name)
{
    // One icon per picture while the application runs: the pixmaps an icon renders are cached under the
    // icon's own identity, so a new icon for every state change (a connect, a pause) would leave new pixmaps
    // behind each time. The cache goes with the application, while the icon engines are still loaded.
    static QPointer<IconCache> cache;
    const QString picture = path(name, _dark);
    if (!cache) {
        if (!QCoreApplication::instance())
            return QIcon(picture);
        cache = new IconCache(QCoreApplication::instance());
    }
    auto found = cache->icons.constFind(picture);
    if (found == cache->icons.constEnd())
        found = cache->icons.insert(picture, QIcon(picture));
    return found.value();
}

QString ThemeIcons::nameOf(QAbstractButton* button)
{
    const QIcon worn = button ? button->icon() : QIcon();
    if (worn.isNull())
        return QString();
    if (button->property(KEY_PROPERTY).toLongLong() == worn.cacheKey())
        return button->property(NAME_PROPERTY).toString();
    const QImage image = probe(worn);
    QString name;
    for (const auto& reference : references()) {
        if (reference.second == image) {
            name = reference.first;
            break;
        }
    }
    button->setProperty(NAME_PROPERTY, name);
    button->setProperty(KEY_PROPERTY, worn.cacheKey());
    return name;
}

void ThemeIcons::apply(QWidget* root)
{
    if (!root)
        return;
    QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    if (auto* own = qobject_cast<QAbstractButton*>(root))
        buttons.prepend(own);
    for (QAbstractButton* button : qAsConst(buttons))
        applyTo(button);
}

void ThemeIcons::applyTo(QAbstractButton* button)
{
    const QString name = nameOf(button);
    if (name.isEmpty())
        return;
    button->setIcon(icon(name));
    button->setProperty(NAME_PROPERTY, name);
    button->setProperty(KEY_PROPERTY, button->icon().cacheKey());
}

} // namespace Ui::Components
