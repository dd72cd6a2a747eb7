/*
 * Three dialogs that edit a mask through the editor window, each holding a reference to it. The
 * field sheet stays open beside the window: JellemzoShow fills it from the selection and
 * JellemzoApp writes it back. The page sheet and the total row dialog run modally through Execute,
 * the first writing its values only on confirmation and the second applying each font or colour as
 * soon as it is chosen. Every change that is applied marks the form as modified through Modos.
 * Typed numbers are checked by NumberEntry before any of them is stored.
 */
#include "tools/nymsze/PropertyDialogs.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/nymsze/TEditorForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace nymsze {

namespace {

// The object name is what findChild and scripts can look a control up by, so the dialogs name each
// control as its member is named.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* Entry(const char* name, int maxLength, QWidget* parent)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setMaxLength(maxLength);
    return entry;
}

QComboBox* Choice(const char* name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

// The shortcut belongs to the window and dies with it. The button is the connection's context, so
// the lambda cannot run once the button is gone, and a disabled button ignores the key.
void Shortcut(QWidget* window, const QKeySequence& key, QPushButton* button)
{
    QObject::connect(new QShortcut(key, window), &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

// The alignment group's buttons by stored value: 0 left, 1 right, 2 centre.
constexpr int kAlignOfButton[3] = {0, 2, 1};

} // namespace

// Spaces around the number are dropped and both bounds are included. Letters, a decimal point or a
// number too large for an int make toInt fail: " 12 " gives 12, while "12.5" and "" give nothing.
std::optional<int> NumberEntry(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

const QStringList& BarcodeTypeNames()
{
    // The position in this list is the value kept in a field, so entries must not be moved or
    // inserted in the middle: 0 means no bar code and 15 is EAN13. The list is built on the first
    // call and lives until the program ends, which makes returning a reference possible.
    static const QStringList names = {
        u"Nem vonalkód"_qs, u"2_5_interleaved"_qs, u"2_5_industrial"_qs, u"2_5_matrix"_qs, u"Code39"_qs,
        u"Code39 Extended"_qs, u"Code128A"_qs, u"Code128B"_qs, u"Code128C"_qs, u"Code93"_qs,
        u"Code93 Extended"_qs, u"MSI"_qs, u"PostNet"_qs, u"Codebar"_qs, u"EAN8"_qs, u"EAN13"_qs, u"UPC_A"_qs,
        u"UPC_E0"_qs, u"UPC_E1"_qs, u"UPC Supp2"_qs, u"UPC Supp5"_qs, u"EAN128A"_qs, u"EAN128B"_qs, u"EAN128C"_qs};
    return names;
}

// --- field data sheet ---

TMezoAdatForm::TMezoAdatForm(TEditorForm& editor) : QDialog(&editor, Qt::Tool | Qt::WindowStaysOnTopHint), editor_(editor)
{
    setObjectName(u"MezoAdatForm"_qs);
    setWindowTitle(u"Mező adatlap"_qs);
    // The sheet stays open while fields are selected in the editor, and koord refreshes it after
    // each selection.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdBal = Entry("EdBal", 6, this);
    EdFelso = Entry("EdFelso", 6, this);
    EdHossz = Entry("EdHossz", 6, this);
    EdMagassag = Entry("EdMagassag", 6, this);
    form->addRow(u"&Bal oldal:"_qs, EdBal);
    form->addRow(u"&Felső oldal:"_qs, EdFelso);
    form->addRow(u"&Hossz:"_qs, EdHossz);
    form->addRow(u"Ma&gasság:"_qs, EdMagassag);
    for (QLineEdit* entry : {EdBal, EdFelso, EdHossz, EdMagassag})
        entry->installEventFilter(this);
    layout->addLayout(form);

    auto* align = new QGroupBox(u"&Igazítás"_qs, this);
    align->setObjectName(u"RgIgazitas"_qs);
    auto* alignLayout = new QHBoxLayout(align);
    RgIgazitas = new QButtonGroup(this);
    // The captions stand in screen order, and their index becomes the button's id. The stored
    // value differs: the middle button has id 1 but stores 2, so kAlignOfButton has to translate
    // in both directions.
    const QString captions[3] = {u"Balra"_qs, u"Középre"_qs, u"Jobbra"_qs};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], align);
        radio->setObjectName(u"RbIgazitas%1"_qs.arg(i));
        RgIgazitas->addButton(radio, i);
        alignLayout->addWidget(radio);
    }
    // Within the group one choice is allowed. JellemzoShow lifts this for a moment to show that
    // the selected fields disagree.
    RgIgazitas->setExclusive(true);
    align->installEventFilter(this);
    layout->addWidget(align);

    auto* switches = new QGroupBox(u"Kapcsolók"_qs, this);
    auto* switchLayout = new QVBoxLayout(switches);
    CbNulla = new QCheckBox(u"Nulla értéknél a mezô tartalma a megjegyzésbe kerül"_qs, switches);
    CbNulla->setObjectName(u"CbNulla"_qs);
    switchLayout->addWidget(CbNulla);
    layout->addWidget(switches);

    auto* rest = new QFormLayout;
    // The combo box index equals the stored bar code type because both use the order of
    // BarcodeTypeNames.
    CbVonalkod = Choice("CbVonalkod", BarcodeTypeNames(), this);
    EdNyelv = Entry("EdNyelv", 3, this);
    rest->addRow(u"Vonalkód típus:"_qs, CbVonalkod);
    rest->addRow(u"Nyelv:"_qs, EdNyelv);
    layout->addLayout(rest);

    auto* buttons = new QHBoxLayout;
    BtnAlkalmaz = Button(u"&Alkalmaz"_qs, "BtnAlkalmaz", this);
    BtnRendben = Button(u"&Rendben"_qs, "BtnRendben", this);
    BtnPardon = Button(u"&Pardon"_qs, "BtnPardon", this);
    buttons->addWidget(BtnAlkalmaz);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnAlkalmaz, &QPushButton::clicked, this, [this] { JellemzoApp(); });
    // The sheet closes only when everything was applied. After a bad number it stays open with the
    // cursor in the entry at fault.
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        if (JellemzoApp())
            hide();
    });
    // Hiding keeps the object, so the editor can show the same sheet again. Values typed but not
    // applied are replaced by the refresh on the next show.
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::hide);
}

// Works in two passes: the current field fills every control, then each selected field that
// differs empties the entry concerned. With lefts of 20 and 40 selected, the left entry ends up
// empty, and JellemzoApp skips empty entries, so both fields keep their own place.
void TMezoAdatForm::JellemzoShow()
{
    TMaskPanel* current = editor_.Current();
    if (!refresh_ || !current)
        return;
    const TMaskField field = current->Field();
    EdBal->setText(QString::number(field.left));
    EdFelso->setText(QString::number(field.top));
    // Width and height come from the box on screen, not from the stored field, whose height may be
    // 0.
    EdHossz->setText(QString::number(current->Box.width()));
    EdMagassag->setText(QString::number(current->Box.height()));
    // The search runs against the stored value: alignment 2 is found at index 1, the middle
    // button. A value that matches no entry leaves the first button chosen.
    int alignButton = 0;
    for (int i = 0; i < 3; ++i)
        if (kAlignOfButton[i] == field.alignment)
            alignButton = i;
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted to clear all
    // three and set again at the end.
    RgIgazitas->setExclusive(false);
    for (QAbstractButton* button : RgIgazitas->buttons())
        button->setChecked(false);
    // One field with another alignment is enough to leave all buttons unchecked. checkedId is then
    // -1 and JellemzoApp leaves every alignment alone.
    bool sameAlignment = true;
    for (TMaskPanel* other : editor_.Selection()) {
        if (other->Box.x() != current->Box.x())
            EdBal->clear();
        if (other->Box.y() != current->Box.y())
            EdFelso->clear();
        if (other->Box.width() != current->Box.width())
            EdHossz->clear();
        if (other->Box.height() != current->Box.height())
            EdMagassag->clear();
        sameAlignment = sameAlignment && other->Stored.alignment == field.alignment;
    }
    if (sameAlignment)
        RgIgazitas->button(alignButton)->setChecked(true);
    RgIgazitas->setExclusive(true);
    // The check box, bar code and language have no mixed state: they show the current field's
    // values even when the other selected fields differ.
    CbNulla->setChecked(field.zeroToNote);
    // A stored type beyond the list is shown as entry 0, which keeps the combo box on a valid
    // index.
    CbVonalkod->setCurrentIndex(field.barcode < BarcodeTypeNames().size() ? field.barcode : 0);
    EdNyelv->setText(field.language);
}

// Runs in two stages, checking and then writing, so that a bad entry can return early with no
// field touched. The sheet's values go to every field in Selection, and afterwards koord snaps the
// current one to the grid.
bool TMezoAdatForm::JellemzoApp()
{
    // Every entry is checked before anything changes.
    struct TEntry {
        QLineEdit* entry;
        int low;
        std::optional<int> value;
    };
    // Positions may be 0 but a width or height must be at least 1. The order here fixes the
    // meaning of the indexes 0 to 3 used below.
    std::array<TEntry, 4> entries{{{EdBal, 0, {}}, {EdFelso, 0, {}}, {EdHossz, 1, {}}, {EdMagassag, 1, {}}}};
    for (TEntry& e : entries) {
        // An empty entry keeps no value, which later means that each field retains its own. It is
        // not an error.
        if (e.entry->text().trimmed().isEmpty())
            continue;
        e.value = NumberEntry(e.entry->text(), e.low, 65535);
        if (!e.value) {
            PrfStd().ShowMsg(u"Érvénytelen szám: "_qs + e.entry->text());
            e.entry->setFocus();
            return false;
        }
    }
    // While the fields change, JellemzoShow returns at once, so a refresh in the middle can't
    // overwrite controls that are still to be read.
    refresh_ = false;
    const int align = RgIgazitas->checkedId();
    for (TMaskPanel* panel : editor_.Selection()) {
        // moveLeft and moveTop shift the box without resizing it, while setWidth and setHeight
        // keep its top left corner. The four settings are therefore independent, and any of them
        // may be left out.
        QRect box = panel->Box;
        if (entries[0].value)
            box.moveLeft(*entries[0].value);
        if (entries[1].value)
            box.moveTop(*entries[1].value);
        if (entries[2].value)
            box.setWidth(*entries[2].value);
        if (entries[3].value)
            box.setHeight(*entries[3].value);
        panel->Box = box;
        // Field and SetField work as a pair: a copy is taken, changed and handed back whole, so
        // members the sheet doesn't show come back as they were read.
        TMaskField field = panel->Field();
        if (align >= 0)
            field.alignment = uint8_t(kAlignOfButton[align]);
        field.zeroToNote = CbNulla->isChecked();
        field.barcode = uint8_t(CbVonalkod->currentIndex());
        field.language = EdNyelv->text().left(3);
        // A height of 0 is replaced by the height of the box, so the field handed back carries an
        // explicit one.
        if (field.height == 0)
            field.height = panel->Box.height();
        panel->SetField(field);
    }
    // Must be on again before koord, which calls JellemzoShow: the entries then show the position
    // after snapping. With a grid of 10, a typed 37 comes back as 30.
    refresh_ = true;
    // koord redraws the page: an item field's rows follow it.
    editor_.koord();
    editor_.Modos(true);
    return true;
}

// F2 and F10 take two steps. Accepting the ShortcutOverride makes Qt send the key as an ordinary
// key press instead of a shortcut, and keyPressEvent then turns it into a click on a button.
bool TMezoAdatForm::event(QEvent* event)
{
    // A tool window leaves its owner's shortcuts working: F2 would be the
    // owner's save as well and so neither's. The sheet takes its keys first.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_F10) {
            event->accept();
            return true;
        }
    }
    // The Delete key of the sheet's entries must not delete fields.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        editor_.Action("actMezoTorles")->setEnabled(false);
    // Queued, so the sheet is filled from the event loop once the show event has been dealt with.
    if (event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, [this] { JellemzoShow(); }, Qt::QueuedConnection);
    return QDialog::event(event);
}

// Only F2 and F10 are taken here, other keys keep the dialog's own handling. When no field is
// selected the buttons are disabled and the two keys do nothing.
void TMezoAdatForm::keyPressEvent(QKeyEvent* event)
{
    QPushButton* button = event->key() == Qt::Key_F2 ? BtnAlkalmaz : event->key() == Qt::Key_F10 ? BtnRendben : nullptr;
    if (!button) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (button->isEnabled())
        button->click();
}

// Entering an emptied entry is how a mixed selection gets a common value. With lefts of 20 and 40
// and the first field current, stepping into the entry writes 20, and applying the sheet then
// moves both fields there. The event itself is passed on, so focus works as usual.
bool TMezoAdatForm::eventFilter(QObject* watched, QEvent* event)
{
    // An empty entry takes the current field's value when entered.
    if (event->type() == QEvent::FocusIn && editor_.Current()) {
        TMaskPanel* current = editor_.Current();
        const QRect& box = current->Box;
        // The order must match the entries array below, as one index serves both.
        const int values[4] = {box.x(), box.y(), box.width(), box.height()};
        const QLineEdit* entries[4] = {EdBal, EdFelso, EdHossz, EdMagassag};
        for (int i = 0; i < 4; ++i)
            if (watched == entries[i] && EdBal && static_cast<QLineEdit*>(watched)->text().isEmpty())
                static_cast<QLineEdit*>(watched)->setText(QString::number(values[i]));
        // The same rule for the alignment group: when no button is checked, focus on the group
        // checks the current field's one.
        if (watched->objectName() == u"RgIgazitas" && RgIgazitas->checkedId() < 0)
            for (int i = 0; i < 3; ++i)
                if (kAlignOfButton[i] == current->Stored.alignment)
                    RgIgazitas->button(i)->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// --- page data sheet ---

TMaszkAdatForm::TMaszkAdatForm(TEditorForm& editor) : QDialog(&editor), editor_(editor)
{
    setObjectName(u"MaszkAdatForm"_qs);
    setWindowTitle(u"Nyomtatvány adatlap"_qs);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdTetelszam = Entry("EdTetelszam", 3, this);
    EdSortav = Entry("EdSortav", 3, this);
    // The index is the meaning: Execute sets and Apply reads index 0 as portrait. The two lists
    // below work alike, with 0 for the first, negative answer.
    CbNyomtatas = Choice("CbNyomtatas", {u"Álló"_qs, u"Fekvő"_qs}, this);
    CbSorrend = Choice("CbSorrend", {u"Rendezetlen"_qs, u"Cikk-kód szerint"_qs}, this);
    CbCsekk = Choice("CbCsekk", {u"nem"_qs, u"igen"_qs}, this);
    form->addRow(u"&Tételszám:"_qs, EdTetelszam);
    form->addRow(u"&Sor távolság:"_qs, EdSortav);
    form->addRow(u"Nyomtatás:"_qs, CbNyomtatas);
    form->addRow(u"Tétel sorrend:"_qs, CbSorrend);
    form->addRow(u"Csekk formátum:"_qs, CbCsekk);
    auto* backgroundRow = new QHBoxLayout;
    BtnHatter = Button(u"&Háttér fájl:"_qs, "BtnHatter", this);
    LbHatter = new QLabel(this);
    LbHatter->setObjectName(u"LbHatter"_qs);
    backgroundRow->addWidget(BtnHatter);
    backgroundRow->addWidget(LbHatter, 1);
    layout->addLayout(form);
    layout->addLayout(backgroundRow);
    auto* buttons = new QHBoxLayout;
    BtnRendben = Button(u"&Rendben"_qs, "BtnRendben", this);
    BtnPardon = Button(u"&Pardon"_qs, "BtnPardon", this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnHatter, &QPushButton::clicked, this, &TMaszkAdatForm::ChooseBackground);
    // Apply comes first, so a number out of range keeps the dialog open and Execute returns true
    // only for applied values.
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        if (Apply())
            accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    Shortcut(this, Qt::Key_F10, BtnRendben);
}

// Copies the settings of the page shown into the controls. Nothing is written back until Apply,
// which is why "&Pardon" needs no undo.
bool TMaszkAdatForm::Execute()
{
    const int page = editor_.CurrentPage();
    const TMaskPage& settings = editor_.PageSettings(page);
    setWindowTitle(u"%1. oldal adatai"_qs.arg(page + 1));
    // The chosen picture is held here while the dialog is open, since the label is only its
    // display.
    background_ = settings.background;
    LbHatter->setText(background_);
    EdTetelszam->setText(QString::number(settings.itemCount));
    EdSortav->setText(QString::number(settings.rowDistance));
    CbNyomtatas->setCurrentIndex(settings.portrait ? 0 : 1);
    // A stored order other than 1 is shown as unsorted, and confirming the dialog then stores 0.
    CbSorrend->setCurrentIndex(settings.itemOrder == 1 ? 1 : 0);
    CbCsekk->setCurrentIndex(settings.cheque ? 1 : 0);
    return ShowModalScripted(this) == QDialog::Accepted;
}

void TMaszkAdatForm::ChooseBackground()
{
    // The pictures the print form draws, beside the mask file.
    QFileDialog dialog(this, u"Megnyitás"_qs);
    dialog.setObjectName(u"BackgroundDialog"_qs);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(u"Háttérkép (*.png *.svg)"_qs);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The dialog starts in the mask's folder because UpdateWMF looks for the picture there.
    dialog.setDirectory(QFileInfo(editor_.FileName()).absolutePath());
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Only the bare file name is kept, never the folder. A picture picked elsewhere is therefore
    // looked up by that name beside the mask file.
    const QString name = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
    // The whole name is measured: 8 characters, the dot and a 3 letter extension make 12.
    // "szamla1.png" has 11 and passes, and a longer name leaves the earlier choice standing.
    if (name.size() > 12) {
        PrfStd().ShowMsg(u"Az állomány neve max. 8 betü lehet!"_qs);
        return;
    }
    // Taken by "&Rendben" only: "&Pardon" keeps the old background.
    background_ = name;
    LbHatter->setText(name);
}

// Both numbers are converted before any setting is written, so a bad second entry can't leave the
// first one stored.
bool TMaszkAdatForm::Apply()
{
    const std::optional<int> count = NumberEntry(EdTetelszam->text(), 0, 255);
    const std::optional<int> distance = NumberEntry(EdSortav->text(), 0, 255);
    // Checked in screen order: the first bad entry gets the message and the focus. Past this loop
    // both values are present and may be dereferenced.
    for (const auto& [value, entry] : {std::pair{count, EdTetelszam}, std::pair{distance, EdSortav}})
        if (!value) {
            PrfStd().ShowMsg(u"Érvénytelen szám: "_qs + entry->text() + u" (0 - 255)"_qs);
            entry->setFocus();
            return false;
        }
    const int page = editor_.CurrentPage();
    // A reference into the editor's own settings, so each assignment below takes effect at once.
    TMaskPage& settings = editor_.PageSettings(page);
    settings.background = background_;
    settings.itemCount = *count;
    settings.rowDistance = *distance;
    settings.portrait = CbNyomtatas->currentIndex() == 0;
    settings.itemOrder = uint8_t(CbSorrend->currentIndex());
    settings.cheque = CbCsekk->currentIndex() == 1;
    editor_.Modos(true);
    // Comes after the new background is stored, since UpdateWMF reads it from the settings to
    // rebuild the page's picture.
    editor_.UpdateWMF(page);
    return true;
}

// --- total rows ---

TSpecForm::TSpecForm(TEditorForm& editor) : QDialog(&editor), editor_(editor)
{
    setObjectName(u"SpecForm"_qs);
    setWindowTitle(u"Sor tulajdonságok"_qs);
    auto* layout = new QVBoxLayout(this);
    // The index plus 1 is the number in the name of the row's box: Row turns index 0 into
    // "$SpecPanel1" and index 1 into "$SpecPanel2".
    CbSor = Choice("CbSor", {u"Összesen"_qs, u"Mindösszesen"_qs}, this);
    // A sample line drawn in the chosen row's font and colours. ShowRow repaints it after each
    // change.
    PnMinta = new QLabel(u"Abc def 123.456"_qs, this);
    PnMinta->setObjectName(u"PnMinta"_qs);
    PnMinta->setFixedSize(236, 51);
    PnMinta->setAutoFillBackground(true);
    PnMinta->setAlignment(Qt::AlignCenter);
    layout->addWidget(CbSor);
    layout->addWidget(PnMinta);
    auto* buttons = new QHBoxLayout;
    BtnBetu = Button(u"Betű"_qs, "BtnBetu", this);
    BtnHatter = Button(u"Háttér"_qs, "BtnHatter", this);
    BtnRendben = Button(u"&Rendben"_qs, "BtnRendben", this);
    buttons->addWidget(BtnBetu);
    buttons->addWidget(BtnHatter);
    buttons->addWidget(BtnRendben);
    layout->addLayout(buttons);
    connect(CbSor, &QComboBox::currentIndexChanged, this, &TSpecForm::ShowRow);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    Shortcut(this, Qt::Key_F10, BtnRendben);
    // The font is applied as soon as its dialog is accepted. This window has no cancel button, so
    // leaving it takes nothing back.
    connect(BtnBetu, &QPushButton::clicked, this, [this] {
        TMaskPanel* row = Row();
        QFontDialog dialog(row->Font(), this);
        dialog.setObjectName(u"FontDialog"_qs);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        const QFont font = dialog.selectedFont();
        TMaskField field = row->Field();
        // A font name is cut to 32 characters, as in the editor's own font commands.
        field.fontName = font.family().left(32);
        // pointSize is -1 for a font sized in pixels. The earlier size is then kept.
        if (font.pointSize() > 0)
            field.fontSize = font.pointSize();
        // The style is a sum of bits, 1 bold, 2 italic, 4 underlined and 8 struck out, so a bold
        // underlined font is stored as 5.
        field.fontStyle = uint8_t((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                                  (font.strikeOut() ? 8 : 0));
        row->SetField(field);
        // A total row's look is a change to save like any other.
        editor_.Modos(true);
        ShowRow();
    });
    connect(BtnHatter, &QPushButton::clicked, this, [this] {
        TMaskPanel* row = Row();
        QColorDialog dialog(MaskColor(row->Stored.background), this);
        dialog.setObjectName(u"ColorDialog"_qs);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        TMaskField field = row->Field();
        // MaskColorValue turns the Qt colour into the stored form, the reverse of MaskColor, which
        // set the dialog's starting colour.
        field.background = MaskColorValue(dialog.selectedColor());
        row->SetField(field);
        editor_.Modos(true);
        ShowRow();
    });
}

// Looks the box up afresh on each call, on the page being shown and by its trimmed name, so no
// pointer is kept between calls. The result is null when the page has no such box.
TMaskPanel* TSpecForm::Row() const
{
    const QString name = u"$SpecPanel%1"_qs.arg(CbSor->currentIndex() + 1);
    for (TMaskPanel* panel : editor_.Panels(editor_.CurrentPage()))
        if (panel->Stored.name.trimmed() == name)
            return panel;
    return nullptr;
}

// Font, background and text colour come from the row's box, so the sample looks like the row.
// Without a box the sample keeps its last look.
void TSpecForm::ShowRow()
{
    TMaskPanel* row = Row();
    if (!row)
        return;
    PnMinta->setFont(row->Font());
    QPalette colours = PnMinta->palette();
    colours.setColor(QPalette::Window, MaskColor(row->Stored.background));
    colours.setColor(QPalette::WindowText, MaskColor(row->Stored.fontColor));
    PnMinta->setPalette(colours);
}

// Looks for the first row's box on the page shown. If it is missing, both boxes are created there
// before the dialog opens, because the buttons work on the box that Row finds.
void TSpecForm::Execute()
{
    bool present = false;
    for (TMaskPanel* panel : editor_.Panels(editor_.CurrentPage()))
        present = present || panel->Stored.name.trimmed() == u"$SpecPanel1";
    if (!present) {
        for (int row = 1; row <= 2; ++row) {
            // A blank record is decoded to get a complete field, then the members that matter are
            // set by hand.
            TMaskField field = MaskFieldOfRecord(QByteArray(kMaskRecordLength, '\0'));
            // White, the same number whichever of red and blue comes first.
            field.background = 0x00FFFFFF;
            field.name = u"$SpecPanel%1"_qs.arg(row);
            field.text.clear();
            field.language.clear();
            // UjPanel adds to the page being shown, the same page Row searches, so the new boxes
            // are found.
            editor_.UjPanel(field);
        }
    }
    CbSor->setCurrentIndex(0);
    // Called directly because currentIndexChanged is not sent when the index was 0 already, and
    // the sample would then stay without the row's look.
    ShowRow();
    ShowModalScripted(this);
}

} // namespace nymsze
