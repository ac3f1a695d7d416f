#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QComboBox;
class QDialog;
class QLabel;
class QScreen;
class QWidget;

namespace ZCore::UtilityModules::UI {

QString tag();

void prependLabelText(QLabel* label, const QString& text);
// Style sheet "color: rgb(r, g, b)"; a null widget is ignored (as by every function below).
void setTextColor(QWidget* widget, const QColor& colour);
// The colour put in front of the widget's present style sheet.
void prependTextColor(QWidget* widget, const QColor& colour);
// Solid Button brush in all colour groups; a change of colour drops the pictures the style cached.
void setButtonColor(QWidget* widget, const QColor& colour);
// The source's active brush of sourceRole becomes the target's targetRole brush in all colour groups.
void copyPaletteBrush(QWidget* source, QPalette::ColorRole sourceRole, QWidget* target,
                      QPalette::ColorRole targetRole);
// Only for combo boxes with a QStandardItemModel and an existing row.
void setComboItemEnabled(QComboBox* comboBox, int row, bool enabled);

// Local "yyyy-MM-dd_hh.mm.ss" and "hh.mm.ss".
QString dateTimeStamp();
QString timeStamp();

// UTF-8 style sheet file for the whole application.
void loadStyleSheet(const QString& path);

// A null screen means the primary screen.
void setWidgetAtScreenCenter(QWidget* widget, QScreen* screen = nullptr);
// Centres the widget on the primary screen when it lies on no screen at all.
void tryToFixWidgetScreenPos(QWidget* widget);
void showTemporarily(QWidget* widget, int milliseconds);
// Shows the dialog and deletes it (later) once it is finished.
void showAndDeleteOnFinish(QDialog* dialog);

} // namespace ZCore::UtilityModules::UI
