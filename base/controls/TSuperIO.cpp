// Properties, layout, painting and the typed accessors of the data-entry
// control. Keys, focus and leaving are in SuperIOKeys.cpp, the drop-down list
// in SuperIOList.cpp.
#include "base/controls/TSuperIO.h"

#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/controls/ResourceBitmaps.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <cmath>
#include <cstring>

namespace {
constexpr int ButtonWidth = 18;
constexpr int PostScriptGap = 5;
constexpr int SuperIOLastNameLength = 40;

QString TwoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

int DigitsAt(const QString& text, int from)
{
    bool ok = false;
    const int value = text.mid(from, 2).trimmed().toInt(&ok);
    return ok ? value : 0;
}
}  // namespace

QString& SIOLastName()
{
    static QString name;
    return name;
}

bool& SIOEditing()
{
    static bool editing = false;
    return editing;
}

const QString& SIODefaultCentury()
{
    static const QString century = QStringLiteral("20");
    return century;
}

void EnableOnEnter(QWidget* button, bool enabled, std::initializer_list<TCustomSuperIO*> fields,
                   std::function<bool()> allowed)
{
    for (TCustomSuperIO* field : fields)
        field->OnEnter = [button, enabled, allowed](TCustomSuperIO*) {
            button->setEnabled(enabled && (!allowed || allowed()));
            return true;
        };
}

void FocusFirstSuperIO(QWidget* groupBox)
{
    TCustomSuperIO* first = nullptr;
    int firstOrder = 1000;
    int order = 0;
    // The tab order of a box's children is their place in the focus chain.
    for (QWidget* w = groupBox->nextInFocusChain(); w && w != groupBox && order < 1000; w = w->nextInFocusChain()) {
        auto* io = qobject_cast<TSuperIO*>(w);
        if (io && io->parentWidget() == groupBox) {
            if (io->isEnabled() && order < firstOrder) {
                first = io;
                firstOrder = order;
            }
            ++order;
        }
        if (w == groupBox->window())
            break;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

TCustomSuperIO::TCustomSuperIO(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), list_(new TPopUpListBox(this))
{
    maskCentury_ = SIODefaultCentury();
    editColor_ = palette().color(QPalette::Base);
    caption_->hide();
    setFocusPolicy(Qt::StrongFocus);
    resize(200, 20);
    UpdateWidth();
}

TCustomSuperIO::~TCustomSuperIO()
{
    // The edit part and the list call back into this control when they lose
    // the focus or hide: they go while it is still whole.
    delete list_;
    list_ = nullptr;
    delete edit_;
    edit_ = nullptr;
}

// --- layout ---

QRect TCustomSuperIO::EditRect() const
{
    const int left = captionEnabled_ ? captionWidth_ : 0;
    const bool button = dropDownEnabled_ || upDownEnabled_;
    return QRect(left, 0, editWidth_ + (button ? ButtonWidth + 1 : 0), height());
}

void TCustomSuperIO::UpdateWidth()
{
    int width = editWidth_;
    if (captionEnabled_)
        width += captionWidth_;
    if (dropDownEnabled_ || upDownEnabled_)
        width += ButtonWidth;
    if (postScriptEnabled_)
        width += postScriptWidth_ + PostScriptGap;
    arranging_ = true;
    resize(width, height());
    arranging_ = false;
    Arrange();
}

void TCustomSuperIO::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!arranging_) {
        // A resize from outside goes to the post-script, else to the edit part.
        int sum = editWidth_ + (captionEnabled_ ? captionWidth_ : 0) +
                  ((dropDownEnabled_ || upDownEnabled_) ? ButtonWidth : 0) +
                  (postScriptEnabled_ ? postScriptWidth_ + PostScriptGap : 0);
        const int difference = width() - sum;
        if (difference != 0) {
            givenWidth_ = width();
            editWidthGiven_ = true;
        }
        if (postScriptEnabled_)
            postScriptWidth_ = qMax(0, postScriptWidth_ + difference);
        else
            editWidth_ = qMax(0, editWidth_ + difference);
    }
    Arrange();
}

void TCustomSuperIO::Arrange()
{
    const int left = captionEnabled_ ? captionWidth_ : 0;
    caption_->setGeometry(0, 0, captionWidth_, height());
    caption_->setVisible(captionEnabled_);
    if (edit_)
        edit_->setGeometry(left + 3, 3, qMax(0, editWidth_ - 5), qMax(0, height() - 5));
    const int buttonLeft = left + editWidth_;
    const bool single = borderStyle_ == bsSingle;
    if (dropDown_)
        dropDown_->setGeometry(buttonLeft, single ? 2 : 1, ButtonWidth, height() - (single ? 3 : 2));
    if (up_) {
        const int half = (height() - 2) / 2;
        up_->setGeometry(buttonLeft, 1, ButtonWidth, half);
        down_->setGeometry(buttonLeft, 1 + half, ButtonWidth, height() - 2 - half);
    }
    if (postScriptPanel_) {
        const int postLeft = buttonLeft + ((dropDownEnabled_ || upDownEnabled_) ? ButtonWidth : 0) + PostScriptGap;
        postScriptPanel_->setGeometry(postLeft, 0, postScriptWidth_, height());
    }
    update();
}

// --- properties ---

QString TCustomSuperIO::Caption() const { return captionText_; }

void TCustomSuperIO::SetCaption(const QString& text)
{
    captionText_ = text;
    caption_->setText(text);
}

void TCustomSuperIO::SetCaptionEnabled(bool value)
{
    if (value == captionEnabled_)
        return;
    captionEnabled_ = value;
    UpdateWidth();
}

void TCustomSuperIO::SetCaptionWidth(int value)
{
    captionWidth_ = value;
    UpdateWidth();
}

void TCustomSuperIO::SetCaptionFontStyle(bool bold, bool italic)
{
    QFont font = caption_->font();
    font.setBold(bold);
    font.setItalic(italic);
    caption_->setFont(font);
}

void TCustomSuperIO::SetEditWidth(int value)
{
    editWidth_ = value;
    editWidthGiven_ = true;
    setFocusPolicy(value > 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (edit_)
        edit_->setFocusPolicy(value > 0 ? Qt::StrongFocus : Qt::ClickFocus);
    UpdateWidth();
}

void TCustomSuperIO::SetEditEnabled(bool value)
{
    editEnabled_ = value;
    if (value && !edit_) {
        edit_ = new TXMaskEdit(this);
        edit_->setObjectName(QStringLiteral("SIOEdit"));
        caption_->setBuddy(edit_);
        setFocusProxy(edit_);
        edit_->setFocusPolicy(editWidth_ > 0 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(edit_, &QLineEdit::textChanged, this, [this] {
            if (!settingText_)
                emit OnChange();
        });
        ApplyValueType();
        SetPasswordChar(passwordChar_);
        SetEditColor(editColor_);
        PutTextIntoEdit();
        Arrange();
    }
    if (edit_) {
        edit_->setVisible(value && isEnabled());
        setFocusProxy(value ? edit_ : nullptr);
        caption_->setBuddy(value ? static_cast<QWidget*>(edit_) : this);
    }
}

void TCustomSuperIO::SetEditColor(const QColor& color)
{
    editColor_ = color;
    if (edit_) {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Base, color);
        edit_->setPalette(palette);
    }
    update();
}

void TCustomSuperIO::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    Arrange();
}

bool TCustomSuperIO::IsNumberKind() const
{
    return QStringLiteral("bdilnow").contains(valueType_);
}

void TCustomSuperIO::SetValueType(QChar letter)
{
    if (letter == valueType_)
        return;
    valueType_ = letter;
    if (letter == u'h') {
        maxLength_ = 5;
        SetEditWidth(36);
    } else if (letter == u'y') {
        maxLength_ = 10;
        SetEditWidth(68);
    }
    ApplyValueType();
}

void TCustomSuperIO::SetMaxLength(int value)
{
    maxLength_ = value;
    if (edit_ && editMask_.isEmpty())
        edit_->setMaxLength(value > 0 ? value : 32767);
}

void TCustomSuperIO::SetPasswordChar(QChar value)
{
    passwordChar_ = value;
    if (edit_)
        edit_->setEchoMode(value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    update();
}

void TCustomSuperIO::SetDateYearEnabled(bool value)
{
    dateYearEnabled_ = value;
    ApplyValueType();
}

void TCustomSuperIO::SetDateCenturyEnabled(bool value)
{
    dateCenturyEnabled_ = value;
    ApplyValueType();
}

QString TCustomSuperIO::DateMask() const
{
    const QString separator(TPrfStdDates::DateSeparator);
    QString year = dateYearEnabled_ ? QStringLiteral("00")
                                    : QStringLiteral("\\") + maskYear_[0] + QStringLiteral("\\") + maskYear_[1];
    QString century = dateCenturyEnabled_
                          ? QStringLiteral("00")
                          : QStringLiteral("\\") + maskCentury_[0] + QStringLiteral("\\") + maskCentury_[1];
    return century + year + separator + QStringLiteral("00") + separator + QStringLiteral("00");
}

void TCustomSuperIO::ApplyValueType()
{
    if (valueType_ == u'y')
        SetEditMask(DateMask());
    else if (valueType_ == u'h')
        SetEditMask(QStringLiteral("00:00"));
    else
        SetEditMask(QString());
}

// The system's masks mark a required digit with '0' and an optional one with
// '9'; Qt's masks mean the opposite.
static QString QtInputMask(const QString& mask)
{
    QString result = mask;
    for (int i = 0; i < result.size(); ++i) {
        if (result[i] == u'\\')
            ++i;
        else if (result[i] == u'0')
            result[i] = u'9';
        else if (result[i] == u'9')
            result[i] = u'0';
    }
    return result;
}

void TCustomSuperIO::SetEditMask(const QString& mask)
{
    if (mask == editMask_ && (!edit_ || edit_->inputMask().section(u';', 0, 0) == QtInputMask(mask)))
        return;
    // A blank value stays blank: the old mask's fixed digits are no typed value.
    const QString text = (edit_ && edit_->IsBlank()) ? QString() : Text();
    editMask_ = mask;
    if (!edit_)
        return;
    settingText_ = true;
    edit_->setInputMask(QtInputMask(mask));
    if (mask.isEmpty())
        edit_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    edit_->setText(ShownText(text));
    settingText_ = false;
}

QStringList TCustomSuperIO::Items() const
{
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

void TCustomSuperIO::SetItems(const QStringList& lines)
{
    list_->clear();
    list_->addItems(lines);
}

void TCustomSuperIO::SetDropDownEnabled(bool value)
{
    if (value == dropDownEnabled_)
        return;
    if (value)
        SetUpDownEnabled(false);
    dropDownEnabled_ = value;
    if (value) {
        dropDown_ = new QToolButton(this);
        dropDown_->setFocusPolicy(Qt::NoFocus);
        dropDown_->setIcon(ResourceBitmap(dropDownBitmap_.isEmpty() ? QStringLiteral("BTNLEGORDUL") : dropDownBitmap_));
        connect(dropDown_, &QToolButton::clicked, this, &TCustomSuperIO::ButtonClick);
        dropDown_->setEnabled(isEnabled());
        dropDown_->show();
    } else {
        delete dropDown_;
        dropDown_ = nullptr;
    }
    UpdateWidth();
}

void TCustomSuperIO::SetDropDownBitmap(const QString& name)
{
    dropDownBitmap_ = name;
    if (dropDown_)
        dropDown_->setIcon(ResourceBitmap(name.isEmpty() ? QStringLiteral("BTNLEGORDUL") : name));
}

void TCustomSuperIO::SetDropDownSorted(bool value)
{
    dropDownSorted_ = value;
    list_->setSortingEnabled(value);
    if (value)
        list_->sortItems();
}

void TCustomSuperIO::SetUpDownEnabled(bool value)
{
    if (value == upDownEnabled_)
        return;
    if (value)
        SetDropDownEnabled(false);
    upDownEnabled_ = value;
    if (value) {
        up_ = new QToolButton(this);
        down_ = new QToolButton(this);
        up_->setArrowType(Qt::UpArrow);
        down_->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up_, down_}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRepeat(true);
            b->show();
        }
        connect(up_, &QToolButton::clicked, this, [this] { StepUpDown(upDownIncrement_); });
        connect(down_, &QToolButton::clicked, this, [this] { StepUpDown(-upDownIncrement_); });
    } else {
        delete up_;
        delete down_;
        up_ = down_ = nullptr;
    }
    UpdateWidth();
}

void TCustomSuperIO::StepUpDown(int delta)
{
    const int value = qBound(valueMin_, qBound(-32768, GetAsInteger() + delta, 32767), valueMax_);
    if (value != GetAsInteger())
        SetAsInteger(value);
}

void TCustomSuperIO::SetPostScript(const QString& text)
{
    postScript_ = text;
    if (postScriptPanel_)
        postScriptPanel_->setText(text);
}

void TCustomSuperIO::SetPostScriptEnabled(bool value)
{
    if (value == postScriptEnabled_)
        return;
    postScriptEnabled_ = value;
    if (value) {
        postScriptPanel_ = new QLabel(postScript_, this);
        SetPostScriptBorder(postScriptBorder_);
        postScriptPanel_->show();
    } else {
        delete postScriptPanel_;
        postScriptPanel_ = nullptr;
    }
    UpdateWidth();
}

void TCustomSuperIO::SetPostScriptWidth(int value)
{
    postScriptWidth_ = value;
    UpdateWidth();
}

void TCustomSuperIO::SetPostScriptBorder(bool single)
{
    postScriptBorder_ = single;
    if (postScriptPanel_) {
        postScriptPanel_->setFrameShape(single ? QFrame::Panel : QFrame::NoFrame);
        postScriptPanel_->setFrameShadow(QFrame::Sunken);
    }
}

// --- value ---

QString TCustomSuperIO::ShownText(const QString& value) const
{
    return DisplayedFieldText(char(valueType_.toLatin1()), value);
}

QString TCustomSuperIO::EditValue() const
{
    return FieldValueText(char(valueType_.toLatin1()), edit_->MaskedText());
}

void TCustomSuperIO::SyncFromEdit() const
{
    if (edit_ && editEnabled_ && isEnabled())
        text_ = EditValue();
}

void TCustomSuperIO::PutTextIntoEdit()
{
    if (!edit_)
        return;
    settingText_ = true;
    edit_->setText(ShownText(text_));
    settingText_ = false;
}

QString TCustomSuperIO::Text() const
{
    SyncFromEdit();
    return text_;
}

void TCustomSuperIO::SetText(const QString& text)
{
    if (text == Text())
        return;
    // A record field's zero bytes end its text; the edit never holds them.
    QString value = text.left(text.indexOf(QChar(u'\0')));
    if (maxLength_ > 0)
        value = value.left(maxLength_).trimmed();
    // A number given in a locale's form ("1 200,5") is kept as the value it reads as.
    value = FieldValueText(char(valueType_.toLatin1()), value);
    if (valueType_ == u'y') {
        try {
            PackedDate date;
            TPrfStdDates::StrToDatum(value, date);
            SetDate(date);
            return;
        } catch (const Exception&) {
            // Not a date (a blank form value among them): kept as typed.
        }
    }
    StoreText(value);
}

void TCustomSuperIO::StoreText(const QString& value)
{
    if (value == Text())
        return;
    text_ = value;
    if (edit_ && isEnabled())
        PutTextIntoEdit();
    // A control without its edit paints the text itself.
    if (!edit_ || !editEnabled_ || !isEnabled())
        update();
    emit OnChange();
}

QString TCustomSuperIO::GetAsString() const
{
    return Text().trimmed();
}

void TCustomSuperIO::SetAsString(const QString& text)
{
    SetText(text);
}

void TCustomSuperIO::GetAsField(char* buffer) const
{
    const QString text = GetAsString();
    QByteArray bytes = DOSConvert ? TPrfStdFields::ToDbText(text) : ToCp1250(text);
    bytes = bytes.left(maxLength_);
    std::memset(buffer, ' ', static_cast<size_t>(maxLength_));
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TCustomSuperIO::SetAsField(const char* buffer)
{
    const QByteArrayView bytes(buffer, maxLength_);
    SetText(DOSConvert ? TPrfStdFields::FromDbText(bytes) : FromCp1250(bytes).trimmed());
}

quint8 TCustomSuperIO::GetAsByte() const
{
    const qint32 value = TPrfStdNumbers::ValInt(GetAsString());
    if (value < 0 || value > 255)
        throw EBorvikaException(Tr(QStringLiteral("rsRangeError=Az érték a megengedett tartományon kívül esik. (%1)"))
                                    .arg(value));
    return static_cast<quint8>(value);
}

void TCustomSuperIO::SetAsByte(quint8 value) { SetText(QString::number(value)); }

int TCustomSuperIO::GetAsInteger() const
{
    bool ok = false;
    const int value = GetAsString().toInt(&ok);
    text_ = QString::number(ok ? value : 0);
    return ok ? value : 0;
}

void TCustomSuperIO::SetAsInteger(int value) { SetText(QString::number(value)); }
int TCustomSuperIO::GetAsWord() const { return GetAsInteger(); }
void TCustomSuperIO::SetAsWord(int value) { SetAsInteger(value); }

qint32 TCustomSuperIO::GetAsLongint() const
{
    const QString text = Text();
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    return text.mid(start, i - start).toInt();
}

void TCustomSuperIO::SetAsLongint(qint32 value) { SetText(QString::number(value)); }

double TCustomSuperIO::GetAsDouble() const
{
    return TPrfStdNumbers::StrToNum(GetAsString());
}

void TCustomSuperIO::SetAsDouble(double value)
{
    SetText(QString::number(value, 'f', valueDec_).trimmed());
}

int TCustomSuperIO::GetHour() const
{
    return Text().section(u':', 0, 0).trimmed().toInt();
}

int TCustomSuperIO::GetMinute() const
{
    return Text().section(u':', 1, 1).trimmed().toInt();
}

PackedDate TCustomSuperIO::GetDate() const
{
    const QString text = Text();
    PackedDate date;
    date.Century = static_cast<uint8_t>(DigitsAt(text, 0));
    date.Year = static_cast<uint8_t>(DigitsAt(text, 2));
    date.Month = static_cast<uint8_t>(DigitsAt(text, 5));
    date.Day = static_cast<uint8_t>(DigitsAt(text, 8));
    return date;
}

void TCustomSuperIO::SetDate(const PackedDate& date)
{
    // Fixed century or year digits are literals of the mask: written there first.
    if (!dateCenturyEnabled_)
        maskCentury_ = TwoDigits(date.Century);
    if (!dateYearEnabled_)
        maskYear_ = TwoDigits(date.Year);
    if (valueType_ == u'y')
        ApplyValueType();
    const QString separator(TPrfStdDates::DateSeparator);
    StoreText(TwoDigits(date.Century) + TwoDigits(date.Year) + separator + TwoDigits(date.Month) + separator +
              TwoDigits(date.Day));
}

Date3 TCustomSuperIO::GetDate3() const
{
    const PackedDate date = GetDate();
    return Date3{date.Year, date.Month, date.Day};
}

void TCustomSuperIO::SetDate3(const Date3& date)
{
    SetDate(TPrfStdDates::ToPacked(date));
}

void TCustomSuperIO::SetDateCentury(int value) { PackedDate d = GetDate(); d.Century = static_cast<uint8_t>(value); SetDate(d); }
void TCustomSuperIO::SetDateYear(int value) { PackedDate d = GetDate(); d.Year = static_cast<uint8_t>(value); SetDate(d); }
void TCustomSuperIO::SetDateMonth(int value) { PackedDate d = GetDate(); d.Month = static_cast<uint8_t>(value); SetDate(d); }
void TCustomSuperIO::SetDateDay(int value) { PackedDate d = GetDate(); d.Day = static_cast<uint8_t>(value); SetDate(d); }

bool TCustomSuperIO::StoreDate3(Date3& date) const
{
    const Date3 own = GetDate3();
    const bool same = std::memcmp(&own, &date, sizeof(Date3)) == 0;
    date = own;
    return same;
}

TDateTime TCustomSuperIO::GetAsDateTime() const
{
    const PackedDate date = GetDate();
    try {
        return TPrfStdDates::DatumToDate(date);
    } catch (const Exception&) {
        return 0;
    }
}

void TCustomSuperIO::SetAsDateTime(TDateTime value)
{
    PackedDate date;
    if (value != 0)
        TPrfStdDates::DateToDatum(date, value);
    SetDate(date);
}

void TCustomSuperIO::SetEmptyValue()
{
    if (IsNumberKind())
        SetText(valueType_ == u'd' || valueType_ == u'n' ? QString::number(0.0, 'f', valueDec_)
                                                         : QStringLiteral("0"));
    else if (valueType_ == u'h')
        SetText(QStringLiteral("00:00"));
    else if (valueType_ == u'y')
        SetDate(PackedDate{});
    else
        SetEditMask(QString());
}

int TCustomSuperIO::GetItemIndex() const
{
    const QString text = Text().trimmed();
    for (int i = 0; i < list_->count(); ++i) {
        QString line = list_->item(i)->text();
        if (maxLength_ > 0)
            line = line.left(maxLength_);
        if (line.trimmed() == text)
            return i;
    }
    return -1;
}

void TCustomSuperIO::SetItemIndex(int index)
{
    if (index >= list_->count())
        throw EBorvikaException(
            Tr(QStringLiteral("rsSetItemIndexOut=A %s objektum SetItemIndex eljárásában az index a lehetséges "
                              "határokon kívülre mutat. (%d)"))
                .replace(QStringLiteral("%s"), objectName())
                .replace(QStringLiteral("%d"), QString::number(index)));
    if (index < 0) {
        list_->setCurrentRow(-1);
        SetText(QString());
        return;
    }
    list_->setCurrentRow(index);
    SetText(list_->item(index)->text());
}

void TCustomSuperIO::AddItem(const QString& text)
{
    list_->addItem(text);
}

void TCustomSuperIO::ShowItemPostScript()
{
    SetPostScript(QString());
    const QString prefix = Text() + QStringLiteral(" -");
    for (int i = 0; i < list_->count(); ++i) {
        const QString line = list_->item(i)->text();
        if (line.startsWith(prefix))
            SetPostScript(line.mid(prefix.size()).trimmed());
    }
}

int TCustomSuperIO::GetSelStart() const { return edit_ ? (edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition()) : -1; }
int TCustomSuperIO::GetSelLength() const { return edit_ ? static_cast<int>(edit_->selectedText().size()) : -1; }
void TCustomSuperIO::SetSelStart(int value) { if (edit_) edit_->setCursorPosition(value); }
void TCustomSuperIO::SetSelLength(int value) { if (edit_) edit_->setSelection(edit_->cursorPosition(), value); }
void TCustomSuperIO::SelectAll() { if (edit_) edit_->selectAll(); }

bool TCustomSuperIO::event(QEvent* event)
{
    // A shown control has its size from the form: its layout or its geometry
    // came (as pending resizes) before the show event.
    if (event->type() == QEvent::Show && !loaded_)
        Loaded();
    return QWidget::event(event);
}

void TCustomSuperIO::Loaded()
{
    loaded_ = true;
    if (!editWidthGiven_)
        SetEditWidth(givenWidth_ - (captionEnabled_ ? captionWidth_ : 0));
}

void TCustomSuperIO::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (dropDown_)
        dropDown_->setEnabled(isEnabled());
    if (!edit_)
        return;
    if (!isEnabled()) {
        text_ = EditValue();
        edit_->hide();
    } else {
        const bool blankDateOrTime = (valueType_ == u'y' || valueType_ == u'h') && text_.contains(u' ');
        if (!blankDateOrTime)
            PutTextIntoEdit();
        edit_->setVisible(editEnabled_);
    }
    update();
}

void TCustomSuperIO::paintEvent(QPaintEvent*)
{
    if (editWidth_ == 0)
        return;
    QPainter painter(this);
    const QRect rect = EditRect().adjusted(0, 0, -1, -1);
    const bool showsEdit = edit_ && edit_->isVisible();
    const QColor back = isEnabled() ? editColor_ : palette().color(QPalette::Button);
    painter.fillRect(rect, back);
    painter.setPen((active_ || hasFocus() || (edit_ && edit_->hasFocus())) ? Qt::black
                                                                           : palette().color(QPalette::Button));
    painter.drawRect(rect);
    if (borderStyle_ == bsSingle) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    if (showsEdit)
        return;
    QString text = ShownText(text_);
    if (!passwordChar_.isNull())
        for (QChar& c : text)
            if (c != u' ')
                c = passwordChar_;
    const QRect textRect(rect.left() + 4, rect.top(), editWidth_ - 8, rect.height());
    if (active_) {
        painter.fillRect(textRect, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(isEnabled() ? palette().color(QPalette::Text) : Qt::black);
    }
    if (separator_)
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter,
                         locale().toString(TPrfStdNumbers::StrToNum(text_), 'f', valueDec_));
    else
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}
