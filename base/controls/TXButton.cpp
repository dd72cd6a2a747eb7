/*
 * Gives every button a shared size, an optional hot key, an icon loaded by resource name and a way
 * to close its dialog. SetHotKey and the destructor keep the hot-key table in step with the
 * button. The presets pass their fixed values through one helper, Preset, and window code can
 * still change them afterwards.
 */
#include "base/controls/TXButton.h"

#include "base/controls/HotKeys.h"
#include "base/controls/ResourceBitmaps.h"

#include <QDialog>

namespace {
constexpr int ButtonHeight = 25;
constexpr int XButtonButtonWidth = 75;
}

TXButton::TXButton(QWidget* parent)
    : QPushButton(parent)
{
    resize(XButtonButtonWidth, ButtonHeight);
    setMinimumHeight(ButtonHeight);
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
    // could click whichever button has the focus.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // ModalResult is read at click time, so a window may set it at any point after
        // construction. Slots run in connection order, so handlers the window connects later run
        // after done().
        if (ModalResult == 0)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(ModalResult);
    });
}

TXButton::~TXButton()
{
    // Runs even if no key was ever set, so the table is told before the button is gone.
    LeaveHotKey(this);
}

void TXButton::SetHotKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The fields are filled before EnterHotKey gets the button, so HotKey() and its flags already
    // give the new values there.
    hotKey_ = key;
    hotKeyShift_ = modifiers & Qt::ShiftModifier;
    hotKeyCtrl_ = modifiers & Qt::ControlModifier;
    if (key != 0)
        EnterHotKey(this);
    else
        LeaveHotKey(this);
}

void TXButton::SetBitmap(const QString& name)
{
    bitmap_ = name;
    if (!name.isEmpty())
        LoadBmp(name);
}

void TXButton::LoadBmp(const QString& name)
{
    // Leaves bitmap_ alone, so Bitmap() still returns the name last given to SetBitmap.
    setIcon(ResourceBitmap(name));
}

namespace {
// A standard button is named after its kind ("BtnUj"), as windows name it,
// so that command files find it; a window that names it otherwise renames it.
void Preset(TXButton* button, const char* name, const char* bitmap, int glyphs, const QString& caption, int key)
{
    button->setObjectName(QString::fromLatin1(name));
    button->SetBitmap(QString::fromLatin1(bitmap));
    button->SetNumGlyphs(glyphs);
    button->setText(caption);
    button->SetHotKey(key);
}
}  // namespace

TBtnUj::TBtnUj(QWidget* parent) : TXButton(parent) { Preset(this, "BtnUj", "BTNUJ", 3, QStringLiteral("&Uj"), Qt::Key_F1); }
TBtnModos::TBtnModos(QWidget* parent) : TXButton(parent) { Preset(this, "BtnModos", "BTNMODOS", 3, QStringLiteral("&Módosít"), Qt::Key_F2); }
TBtnLista::TBtnLista(QWidget* parent) : TXButton(parent) { Preset(this, "BtnLista", "BTNLISTA", 3, QStringLiteral("&Lista"), Qt::Key_F6); }
// The presets leave ModalResult at 0, so even this button closes nothing until its window sets
// one.
TBtnPardon::TBtnPardon(QWidget* parent) : TXButton(parent) { Preset(this, "BtnPardon", "BTNPARDON", 3, QStringLiteral("&Pardon"), Qt::Key_Escape); }
TBtnRendben::TBtnRendben(QWidget* parent) : TXButton(parent) { Preset(this, "BtnRendben", "BTNRENDBEN", 2, QStringLiteral("&Rendben"), Qt::Key_F10); }
TBtnKeres::TBtnKeres(QWidget* parent) : TXButton(parent) { Preset(this, "BtnKeres", "BTNKERES", 3, QStringLiteral("&Keres"), Qt::Key_F6); }
TBtnTorol::TBtnTorol(QWidget* parent) : TXButton(parent) { Preset(this, "BtnTorol", "BTNTOROL", 3, QStringLiteral("&Törlés"), Qt::Key_F3); }
TBtnFeldolg::TBtnFeldolg(QWidget* parent) : TXButton(parent) { Preset(this, "BtnFeldolg", "BTNFELDOLG", 2, QStringLiteral("&Feldolgozás"), Qt::Key_F10); }

TXSpeedButton::TXSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    resize(ButtonHeight, ButtonHeight);
}

void TXSpeedButton::SetBitmap(const QString& name)
{
    bitmap_ = name;
    if (!name.isEmpty())
        LoadBmp(name);
}

void TXSpeedButton::LoadBmp(const QString& name)
{
    setIcon(ResourceBitmap(name));
}
