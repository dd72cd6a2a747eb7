// The frame every master-data window of the ledger shares: the header, the
// menu "&Adatállomány", the buttons "&Uj" (F1), "&Módosít" (F2), "&Lista"
// (F6), "&Rendben" (F10), "&Pardon" (Esc), the spin button that steps
// through the records, and the status bar with validity, modifying user and
// date of the change. The mode (browsing, new, modification) is kept here;
// the windows give the steps.
#pragma once

#include <QStringList>

#include <QDialog>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class TBlstd;
class TBorvikaHeader;
class TSuperIO;
class TXButton;

class TMasterDataForm : public QDialog {
    Q_OBJECT
public:
    enum TMode { Browsing = 0, NewRecord = 1, Modification = 2 };

    TMode Mode() const { return mode_; }

    TBorvikaHeader* Header = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    QToolButton* BtnPrev = nullptr;
    QToolButton* BtnNext = nullptr;
    QAction* MenuUj = nullptr;
    QAction* MenuModos = nullptr;
    QAction* MenuErvenyesit = nullptr;
    QAction* MenuErvenytelenit = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* Panels[3] = {nullptr, nullptr, nullptr};

    // "&Rendben": in new mode saves (as "&Uj") and returns to browsing;
    // otherwise as "&Módosít".
    void BtnRendbenClick();
    // The status bar's user shown ("Módosító").
    void ShowModifier();

protected:
    TMasterDataForm(QWidget* owner, const QString& objectName, const QString& title, const QString& newCaption);

    // The window's fields go here.
    QVBoxLayout* Body = nullptr;

    void SetMode(TMode mode) { mode_ = mode; }
    // Counted by the windows at each stored new record, so that "&Rendben"
    // leaves the new mode only after a save, never after a refusal.
    int SavedCount = 0;
    // Browsing and editing states of the frame's controls; the windows add
    // their own fields.
    virtual void DefStat();
    virtual void ModStat();
    void SetStatusPanels(int valid, int user, const uint8_t (&date)[3]);

    virtual void BtnUjClick() = 0;
    virtual void BtnModosClick() = 0;
    virtual void BtnListaClick() = 0;
    virtual void BtnPardonClick() = 0;
    virtual void StepRecord(bool forward) = 0;
    // The spin button's step: the record after (or before) the one at
    // position in the pick list's order and filter; position becomes the
    // new record's. False at either end.
    static bool StepInListOrder(TBlstd& list, bool forward, void* record, int32_t& position);
    virtual void RekordErvClick() = 0;
    virtual void RekordErvtlenClick() = 0;
    // Called when the window becomes active again, as after a pick list it
    // opened has closed: the window takes the list's choice.
    virtual void TakeListChoices() {}
    // The focus goes to "&Lista" or "&Pardon": a field's exit check waits,
    // so that the list or the cancel comes first.
    bool FocusTowardsListOrPardon() const;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    TMode mode_ = Browsing;
};

// A labelled field of the master-data windows: caption, edit width and the
// longest text.
TSuperIO* MakeMasterDataField(QWidget* parent, const QString& name, const QString& caption, int maxLength,
                              int editWidth, int captionWidth = 90);
// Whether the numeric field's value lies from 0 to max (the unsigned record
// field it is stored in: a cast would store another number in silence);
// otherwise "Érvénytelen adat! (min. 0, max. <max> lehet)" and the field
// takes the focus.
bool NumberWithin(TSuperIO* field, int max);
// A labelled field whose value is one of the lines: a line is chosen, never
// typed, and a key picks the line it begins.
TSuperIO* MakeMasterDataChoice(QWidget* parent, const QString& name, const QString& caption,
                               const QStringList& lines, int captionWidth = 130);
