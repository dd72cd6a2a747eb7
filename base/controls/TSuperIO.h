// The labelled, typed input field through which nearly every window shows and
// takes a value: a caption, an edit part, an optional drop-down (or up-down)
// button and an optional post-script panel, in one control. One letter,
// ValueType, decides the edit mask, the keys accepted, the checks made when
// the user leaves the field and how the value is read and written. The
// control moves the focus from field to field itself (Enter, Up, Down, and
// on by itself when a field is full).
//
// Qt cannot veto a focus change, so the control that refuses to be left takes
// the focus back while its focus-out event is being delivered: the widget the
// focus was going to never sees a focus-in.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QLabel;
class QToolButton;
class TCustomSuperIO;

// The name of the data-entry control entered last (at most 40 characters):
// pick lists compare it with field names to know which field asked for help.
QString& SIOLastName();
// Set on entering a data-entry control, cleared when its edit part is left.
bool& SIOEditing();
// The fixed century of dates.
const QString& SIODefaultCentury();

// A character the user may type into a value of the type: a number type
// takes digits (and its sign and decimal point), every other type anything.
bool ValueTypeAcceptsChar(QChar valueType, QChar c);

// Focuses, among the box's direct children of class TSuperIO that are
// enabled, the one first in the tab order.
void FocusFirstSuperIO(QWidget* groupBox);

// The edit part: a line edit with an input mask that refuses to be left
// while its mask is only partly filled.
class TXMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TXMaskEdit(TCustomSuperIO* owner);
    // The text with blanks in the places not yet typed.
    QString MaskedText() const;
    // Nothing typed: empty, or only the mask's literals.
    bool IsBlank() const;
    // False when the mask is partly filled (all blank passes).
    bool MaskSatisfied() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TCustomSuperIO* owner_;
    // The key whose press last typed a character; 0 after any other press.
    int typedKey_ = 0;
};

// The drop-down list, a popup window.
class TPopUpListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopUpListBox(TCustomSuperIO* owner);

protected:
    // With Ctrl held the list is sized: by the arrow keys or to the mouse.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int LineHeight() const;
    void SizeTo(int width, int height);

    TCustomSuperIO* owner_;
    int openedWidth_ = 0;
    friend class TCustomSuperIO;
};

class TCustomSuperIO : public QWidget {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    using TSIOEvent = std::function<bool(TCustomSuperIO* sender)>;
    using TKeyDownEvent = std::function<void(TCustomSuperIO* sender, int& key, Qt::KeyboardModifiers shift)>;
    using TKeyPressEvent = std::function<void(TCustomSuperIO* sender, QChar& key)>;

    explicit TCustomSuperIO(QWidget* parent = nullptr);
    ~TCustomSuperIO() override;

    // --- properties ---
    bool DOSConvert = false;
    bool CodeArea = false;
    // Entering the field selects its whole text; false puts the caret at the end.
    bool SelectAllOnEnter = true;
    QWidget* NextControl = nullptr;

    QString Caption() const;
    void SetCaption(const QString& text);
    bool CaptionEnabled() const { return captionEnabled_; }
    void SetCaptionEnabled(bool value);
    int CaptionWidth() const { return captionWidth_; }
    void SetCaptionWidth(int value);
    void SetCaptionFontStyle(bool bold, bool italic = false);
    int EditWidth() const { return editWidth_; }
    void SetEditWidth(int value);
    bool EditEnabled() const { return edit_ != nullptr && editEnabled_; }
    void SetEditEnabled(bool value);
    QColor EditColor() const { return editColor_; }
    void SetEditColor(const QColor& color);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    QChar ValueType() const { return valueType_; }
    void SetValueType(QChar letter);
    int ValueDec() const { return valueDec_; }
    void SetValueDec(int value) { valueDec_ = value; update(); }
    int ValueMin() const { return valueMin_; }
    void SetValueMin(int value) { valueMin_ = value; }
    int ValueMax() const { return valueMax_; }
    void SetValueMax(int value) { valueMax_ = value; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar value);
    bool Separator() const { return separator_; }
    void SetSeparator(bool value) { separator_ = value; update(); }
    bool DateYearEnabled() const { return dateYearEnabled_; }
    void SetDateYearEnabled(bool value);
    bool DateCenturyEnabled() const { return dateCenturyEnabled_; }
    void SetDateCenturyEnabled(bool value);

    QStringList Items() const;
    void SetItems(const QStringList& lines);
    bool DropDownEnabled() const { return dropDownEnabled_; }
    void SetDropDownEnabled(bool value);
    QString DropDownBitmap() const { return dropDownBitmap_; }
    void SetDropDownBitmap(const QString& name);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = value; }
    bool DropDownSorted() const { return dropDownSorted_; }
    void SetDropDownSorted(bool value);
    bool UpDownEnabled() const { return upDownEnabled_; }
    void SetUpDownEnabled(bool value);
    int UpDownIncrement() const { return upDownIncrement_; }
    void SetUpDownIncrement(int value) { upDownIncrement_ = value; }

    QString PostScript() const { return postScript_; }
    void SetPostScript(const QString& text);
    bool PostScriptEnabled() const { return postScriptEnabled_; }
    void SetPostScriptEnabled(bool value);
    int PostScriptWidth() const { return postScriptWidth_; }
    void SetPostScriptWidth(int value);
    bool PostScriptBorder() const { return postScriptBorder_; }
    void SetPostScriptBorder(bool single);

    // --- value ---
    // The value as the program reads and stores it: a number field ('n', 'd')
    // in the converter's form ("1200.50") whatever its edit part shows (the
    // display locale's form, "1200,50"). SetText takes either form and typing
    // either point; a command file's text and gettext go through these too.
    QString Text() const;
    void SetText(const QString& text);
    QString GetAsString() const;
    void SetAsString(const QString& text);
    // The value as a fixed record field of MaxLength bytes.
    void GetAsField(char* buffer) const;
    void SetAsField(const char* buffer);
    quint8 GetAsByte() const;
    void SetAsByte(quint8 value);
    int GetAsWord() const;
    void SetAsWord(int value);
    int GetAsInteger() const;
    void SetAsInteger(int value);
    qint32 GetAsLongint() const;
    void SetAsLongint(qint32 value);
    double GetAsDouble() const;
    void SetAsDouble(double value);
    float GetAsSingle() const { return static_cast<float>(GetAsDouble()); }
    void SetAsSingle(float value) { SetAsDouble(value); }
    int GetHour() const;
    int GetMinute() const;
    PackedDate GetDate() const;
    void SetDate(const PackedDate& date);
    Date3 GetDate3() const;
    void SetDate3(const Date3& date);
    int GetDateCentury() const { return GetDate().Century; }
    int GetDateYear() const { return GetDate().Year; }
    int GetDateMonth() const { return GetDate().Month; }
    int GetDateDay() const { return GetDate().Day; }
    void SetDateCentury(int value);
    void SetDateYear(int value);
    void SetDateMonth(int value);
    void SetDateDay(int value);
    // Copies the 3-byte date; true when it already held it.
    bool StoreDate3(Date3& date) const;
    TDateTime GetAsDateTime() const;
    void SetAsDateTime(TDateTime value);
    void SetEmptyValue();

    int GetItemIndex() const;
    void SetItemIndex(int index);
    void AddItem(const QString& text);
    void ShowItemPostScript();
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);
    int GetSelStart() const;
    int GetSelLength() const;
    void SetSelStart(int value);
    void SetSelLength(int value);
    void SelectAll();

    // Once the form has set the control up (run at its first polish): an
    // edit width nobody has set takes the control's width less the caption.
    virtual void Loaded();

    // Puts the user back into the field.
    void Activate();
    // Opens the drop-down list.
    void ButtonClick();
    bool IsActive() const { return active_; }
    TXMaskEdit* Edit() const { return edit_; }
    TPopUpListBox* PopupList() const { return list_; }
    QToolButton* DropDownButton() const { return dropDown_; }
    QLabel* CaptionLabel() const { return caption_; }

    TSIOEvent OnEnter;
    TSIOEvent OnExit;
    TSIOEvent OnDropDownClick;
    TKeyDownEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

signals:
    void OnChange();
    void OnSelected();

protected:
    // A line of the list was chosen.
    virtual void ListClick();
    // The edit part is left; raises Exception to keep the user in the field.
    virtual void EditExit();
    // Key handling of the edit part; true when the key was used.
    virtual bool EditKeyDown(int key, Qt::KeyboardModifiers shift);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TXMaskEdit;
    friend class TPopUpListBox;

    void ApplyValueType();
    QString DateMask() const;
    void Arrange();
    void UpdateWidth();
    // The value's text as the edit part shows it, and the edit part's text as a value.
    QString ShownText(const QString& value) const;
    QString EditValue() const;
    void SyncFromEdit() const;
    // Takes the text as it stands (no cut, no date parse).
    void StoreText(const QString& value);
    void PutTextIntoEdit();
    bool AcceptsChar(QChar c) const;
    void EditEntered();
    // The exit checks; false when the user is kept in the field.
    bool LeaveField();
    void OnFocusLeaving();
    void MoveToNextField(bool forward, bool fromEnter, bool withCtrl);
    void AdvanceFocus();
    void AfterCharReleased();
    // A digit or dot typed into a date field from its first typable digit
    // on; false leaves the key to the mask.
    bool TypeIntoDate(QChar c);
    int FirstTypableDatePos() const;
    void StepUpDown(int delta);
    void ShowList();
    void ListKeySearch(const QString& text);
    QRect EditRect() const;
    bool IsNumberKind() const;

    QLabel* caption_ = nullptr;
    QLabel* postScriptPanel_ = nullptr;
    TXMaskEdit* edit_ = nullptr;
    QToolButton* dropDown_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    TPopUpListBox* list_ = nullptr;

    QString captionText_;
    bool captionEnabled_ = false;
    int captionWidth_ = 80;
    int editWidth_ = 99;
    // The edit width was set, by SetEditWidth or by a resize from outside.
    bool editWidthGiven_ = false;
    // The width the control was given at creation or from outside.
    int givenWidth_ = 200;
    bool loaded_ = false;
    bool editEnabled_ = false;
    QColor editColor_;
    TBorderStyle borderStyle_ = bsSingle;
    QChar valueType_ = u's';
    int valueDec_ = 0;
    int valueMin_ = 0;
    int valueMax_ = 100;
    int maxLength_ = 0;
    QChar passwordChar_;
    bool separator_ = false;
    bool dateYearEnabled_ = false;
    bool dateCenturyEnabled_ = false;
    QString maskCentury_;
    QString maskYear_ = QStringLiteral("00");
    bool dropDownEnabled_ = false;
    QString dropDownBitmap_;
    int dropDownCount_ = 8;
    bool dropDownSorted_ = false;
    bool upDownEnabled_ = false;
    int upDownIncrement_ = 1;
    QString postScript_;
    bool postScriptEnabled_ = false;
    int postScriptWidth_ = 0;
    bool postScriptBorder_ = false;
    mutable QString text_;
    QString editMask_;
    bool active_ = false;
    bool settingText_ = false;
    bool leaving_ = false;
    bool arranging_ = false;
    // A full field moves on by itself: the Down it posts, and in the field
    // it reached the Enter the user ends the typing with, which stays there.
    bool advancing_ = false;
    bool reachedByAdvance_ = false;
    // The run of digits typed into a date field, the text it is placed
    // over, and where the cursor stood after it.
    QString typedDate_;
    QString dateTypedOver_;
    int typedDateCursor_ = -1;
};

// The same control as published for forms.
class TSuperIO : public TCustomSuperIO {
    Q_OBJECT
public:
    using TCustomSuperIO::TCustomSuperIO;
};

// A window's "&Lista" button serves the fields that have a list: entering
// each of fields enables it (enabled true) or disables it; allowed, when
// given, can hold it disabled (a mode of the window without lists).
void EnableOnEnter(QWidget* button, bool enabled, std::initializer_list<TCustomSuperIO*> fields,
                   std::function<bool()> allowed = {});
