// The bitmap button of every window and its eight standard presets, each with
// a fixed picture, caption and function key, so that the same key does the
// same thing everywhere: F10 confirms or runs, Esc cancels, F1 adds, F2
// modifies, F3 deletes, F6 lists or searches. The hot key works from anywhere
// in the active window through the hot-key table (HotKeys.h).
#pragma once

#include <QPushButton>
#include <QToolButton>

class TXButton : public QPushButton {
    Q_OBJECT
public:
    explicit TXButton(QWidget* parent = nullptr);
    ~TXButton() override;

    // Key code plus the Shift and Ctrl flags; Alt is never part of a hot key.
    int HotKey() const { return hotKey_; }
    bool HotKeyShift() const { return hotKeyShift_; }
    bool HotKeyCtrl() const { return hotKeyCtrl_; }
    // Qt::Key_unknown (0) clears it.
    void SetHotKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString Bitmap() const { return bitmap_; }
    void SetBitmap(const QString& name);
    void LoadBmp(const QString& name);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count) { numGlyphs_ = count; }
    // Closes a dialog with this modal result (mrOk, mrCancel, ...) when
    // clicked; mrNone (0) closes nothing. mrOk equals QDialog::Accepted.
    int ModalResult = 0;

private:
    int hotKey_ = 0;
    bool hotKeyShift_ = false;
    bool hotKeyCtrl_ = false;
    QString bitmap_;
    int numGlyphs_ = 1;
};

class TBtnUj : public TXButton { Q_OBJECT public: explicit TBtnUj(QWidget* parent = nullptr); };
class TBtnModos : public TXButton { Q_OBJECT public: explicit TBtnModos(QWidget* parent = nullptr); };
class TBtnLista : public TXButton { Q_OBJECT public: explicit TBtnLista(QWidget* parent = nullptr); };
class TBtnPardon : public TXButton { Q_OBJECT public: explicit TBtnPardon(QWidget* parent = nullptr); };
class TBtnRendben : public TXButton { Q_OBJECT public: explicit TBtnRendben(QWidget* parent = nullptr); };
class TBtnKeres : public TXButton { Q_OBJECT public: explicit TBtnKeres(QWidget* parent = nullptr); };
class TBtnTorol : public TXButton { Q_OBJECT public: explicit TBtnTorol(QWidget* parent = nullptr); };
class TBtnFeldolg : public TXButton { Q_OBJECT public: explicit TBtnFeldolg(QWidget* parent = nullptr); };

// The flat speed button with a resource picture.
class TXSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TXSpeedButton(QWidget* parent = nullptr);
    QString Bitmap() const { return bitmap_; }
    void SetBitmap(const QString& name);
    void LoadBmp(const QString& name);

private:
    QString bitmap_;
};
