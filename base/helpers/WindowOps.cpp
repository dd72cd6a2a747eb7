#include "base/helpers/WindowOps.h"

#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdNumbers.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidgetItem>
#include <QWidget>

#include <exception>

namespace {

int waitNesting = 0;
Qt::CursorShape savedCursor = Qt::ArrowCursor;

bool HasGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

Qt::CursorShape ScreenCursor()
{
    const QCursor* cursor = HasGui() ? QGuiApplication::overrideCursor() : nullptr;
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// One screen cursor over the whole application, as the platform had.
void SetScreenCursor(Qt::CursorShape shape)
{
    if (!HasGui())
        return;
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
    }
}

QIcon ResourceIcon(const QString& iconName)
{
    if (iconName.isEmpty())
        return {};
    const QString path = FindFileNoCase(IconResourcePrefix, iconName);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QRect ScreenArea(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

void HourGlass()
{
    SetScreenCursor(Qt::WaitCursor);
}

void NormalCursor()
{
    SetScreenCursor(Qt::ArrowCursor);
}

void BeginWaitCursor()
{
    if (waitNesting++ == 0) {
        savedCursor = ScreenCursor();
        HourGlass();
    }
}

void EndWaitCursor()
{
    if (waitNesting == 0)
        return;
    if (--waitNesting == 0)
        SetScreenCursor(savedCursor);
}

void SetChildrenEnabled(QWidget* container, bool enabled)
{
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(child))
            continue;
        try {
            child->setEnabled(enabled);
        } catch (const std::exception&) {
            // One child's failure does not keep the others as they were.
        }
    }
}

void EnableControls(QWidget* container)
{
    SetChildrenEnabled(container, true);
}

void DisableControls(QWidget* container)
{
    SetChildrenEnabled(container, false);
}

void CenterOnScreen(QWidget* widget)
{
    const QRect screen = ScreenArea(widget);
    widget->move(screen.x() + (screen.width() - widget->width()) / 2,
                 screen.y() + (screen.height() - widget->height()) / 2);
}

void CenterOn(QWidget* widget, const QWidget* owner)
{
    if (!owner) {
        CenterOnScreen(widget);
        return;
    }
    widget->move(owner->x() + (owner->width() - widget->width()) / 2,
                 owner->y() + (owner->height() - widget->height()) / 2);
}

void SetFormIcon(QWidget* form, const QString& iconName)
{
    const QIcon icon = ResourceIcon(iconName);
    if (!icon.isNull())
        form->setWindowIcon(icon);
}

bool AddResourceIcon(QList<QIcon>& images, const QString& iconName)
{
    const QIcon icon = ResourceIcon(iconName);
    if (icon.isNull())
        return false;
    images.append(icon);
    return true;
}

void SetCaptionSuffix(QWidget* form, const QString& text)
{
    QString caption = form->windowTitle();
    const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
    if (dash >= 0)
        caption.truncate(dash);
    if (!text.isEmpty())
        caption += QStringLiteral(" - ") + text;
    form->setWindowTitle(caption);
}

QString UniqueFormName(const QString& base, const QWidget* owner)
{
    const QList<QWidget*> forms = owner ? owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                                        : (HasGui() ? QApplication::topLevelWidgets() : QList<QWidget*>());
    int count = 0;
    for (const QWidget* form : forms)
        if (form->isWindow() && form->objectName().startsWith(base))
            ++count;
    return count == 0 ? base : base + QString::number(count);
}

void SetStatusPanelValue(QStatusBar* bar, int panelIndex, const QString& text)
{
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    if (panelIndex < 0 || panelIndex >= panels.size())
        return;
    QLabel* panel = panels[panelIndex];
    const QString current = panel->text();
    const qsizetype colon = current.indexOf(u':');
    panel->setText((colon < 0 ? QString() : current.left(colon + 1)) + u' ' + text);
}

int CompareListItems(const QTreeWidgetItem* first, const QTreeWidgetItem* second, int column, bool numeric)
{
    const QString a = first->text(column);
    const QString b = second->text(column);
    if (numeric) {
        const double x = TPrfStdNumbers::StrToNum(a);
        const double y = TPrfStdNumbers::StrToNum(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int order = a.compare(b, Qt::CaseSensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QColor ContrastColor(const QColor& color)
{
    return color.red() + color.green() + color.blue() > 381 ? QColor(Qt::black) : QColor(Qt::white);
}
