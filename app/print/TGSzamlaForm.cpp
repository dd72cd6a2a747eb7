/*
 * Previews and prints document images on the layouts of a mask file. BizAdd collects the images,
 * Prepare opens the mask named by the current one, and RenderPage paginates its lines, stores
 * layout, line range and line order as members and records the page into picture_. DrawPage works
 * from those stored members, so it can run again on a printer, while the preview is the recorded
 * picture scaled. PrintRun drives graphic and line printing alike: it makes the ticked documents
 * current in turn, renders a page, hands it to a callback and at the end restores the document on
 * view. A list row and the documents_ entry of the same index stand for the same image.
 */
#include "app/print/TGSzamlaForm.h"

#include "app/print/MaskLookup.h"
#include "app/print/TGszFontForm.h"
#include "app/print/TGszamlaEmailForm.h"
#include "app/print/TXPrintDialog.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/VatKinds.h"
#include "base/containers/PrintMemo.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/ll/TllBarcode.h"
#include "base/sheetform/TF1Form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QTextEdit>
#include <QTextStream>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
// Zoom is kept in percent; one step adds or takes 20.
constexpr int kZoomStep = 20;
// A page without a background picture: A4 at 96 pixels per inch.
constexpr QSize kDefaultPage(794, 1123);
// The footer band under a printed page, in thousandths of the page height.
constexpr int kFooterPerMille = 25;

// The placement block: bounds, window state, last form, zoom, line-printer
// font and printer.
#pragma pack(push, 1)
struct TPlacement {
    // Normal, not maximised, bounds; WritePlacement and ReadPlacement copy this block as raw
    // bytes, so order, widths and packing are the storage format.
    int32_t left, top, width, height;
    // 2 for a maximised window, 0 for any other state.
    uint8_t state;
    // Code page 1250 bytes padded with blanks to 30 and without a terminator, so the reader trims
    // instead of looking for an end.
    char form[30];
    double zoom;
    // The two names below are length-prefixed: the count says how many bytes of the array are
    // text, the rest stays zero.
    char fontLength;
    char font[30];
    char printerLength;
    char printer[60];
};
#pragma pack(pop)
// 16 bytes of bounds, 1 of state, 30 of form, 8 of zoom, then 1 + 30 and 1 + 60 for the names make
// 147. A changed field would make blocks already stored unreadable.
static_assert(sizeof(TPlacement) == 147);

// Turns a mask colour into a Qt one. The low byte is red and the third byte blue, so 0x000000FF is
// pure red; a system colour is replaced by the fallback the caller passes.
QColor ColorOf(uint32_t value, QColor system)
{
    if ((value >> 24) == 0x80)  // a system colour
        return system;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont FontOf(const TMaskField& field)
{
    QFont font(field.fontName.isEmpty() ? u"DejaVu Sans"_qs : field.fontName);
    // Points become pixels at 96 per inch, the unit of the page: 9 points give 12, 10 give 13
    // after integer division. Pixel sizes keep the layout the same on screen and on a printer; Qt
    // refuses sizes below 1.
    font.setPixelSize(std::max(1, field.fontSize * 96 / 72));
    // fontStyle is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out.
    font.setBold(field.fontStyle & 1);
    font.setItalic(field.fontStyle & 2);
    font.setUnderline(field.fontStyle & 4);
    font.setStrikeOut(field.fontStyle & 8);
    return font;
}

Qt::Alignment AlignmentOf(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The text broken into the lines a box of this width holds: words break
// after a blank, "-" or ";"; a word that does not fit alone is cut and ends
// in "...", which ends the text.
QStringList WrapText(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    // Measured without outer blanks, so the blank that ends a word cannot push it to the next
    // line.
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line.trimmed()) <= width; };
    // Shortens the line until it fits together with the dots. In a box too narrow for any letter
    // just the dots remain.
    const auto cut = [&](QString line) {
        while (!line.isEmpty() && !fits(line + u"..."_qs))
            line.chop(1);
        return line + u"..."_qs;
    };
    QString paragraphs = text;
    // "\r\n" is folded first; replacing "\n" alone would leave two breaks and so an extra empty
    // line.
    paragraphs.replace(u"\r\n"_qs, u"\r"_qs).replace(u'\n', u'\r');
    for (const QString& paragraph : paragraphs.split(u'\r')) {
        QStringList words;
        QString word;
        for (const QChar c : paragraph) {
            // The break character stays with the word before it, so a hyphen ends its line instead
            // of starting the next.
            word += c;
            if (c == u' ' || c == u'-' || c == u';') {
                words << word;
                word.clear();
            }
        }
        if (!word.isEmpty())
            words << word;
        QString line;
        for (const QString& next : words) {
            if (fits(line + next)) {
                line += next;
                continue;
            }
            // Empty at the start of a paragraph, when its very first word is too wide; without the
            // test a blank line would come before the cut word.
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
            line = next;
            // The word now stands alone on its line. If even that is too wide, later words and
            // paragraphs are dropped as well.
            if (!fits(line)) {
                lines << cut(line);
                return lines;
            }
        }
        // Runs for an empty paragraph too, which keeps blank lines of the text as blank lines in
        // the box.
        lines << line.trimmed();
    }
    return lines;
}

} // namespace

TGSzamlaForm::TGSzamlaForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"NyomtatvForm"_qs);
    setWindowTitle(u"Számla"_qs);
    BuildWindow();
    // Has to follow BuildWindow, whose closing resize would otherwise overwrite the stored bounds.
    ReadPlacement();
}

TGSzamlaForm::~TGSzamlaForm() = default;

// Creates menus, tool bar, tabs, preview and document list, and wires their signals. The handlers
// test current_ or mask_ where they need them, because the window exists before any document or
// mask does.
void TGSzamlaForm::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    // The commands carry object names, so that a command file reaches them.
    const auto named = [](QAction* action, const char* name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu* print = menus->addMenu(u"&Nyomtatvány"_qs);
    QAction* printItem = named(
        print->addAction(u"Nyomt&atás"_qs, QKeySequence(Qt::CTRL | Qt::Key_N), this, [this] { Print(QString(), true); }),
        "mnuNyomtatas");
    QMenu* quick = print->addMenu(u"Gyorsnyomtatás"_qs);
    named(quick->addAction(u"Alapértelmezett nyomtató"_qs, QKeySequence(Qt::CTRL | Qt::Key_G), this,
                           [this] { Print(QString(), false); }),
          "mnuAlapNyomtato");
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int index = 0; index < printers.size(); ++index) {
        // The name is captured by value, since the list of printers is gone by the time the
        // command runs.
        QAction* item = quick->addAction(printers[index], this, [this, name = printers[index]] { Print(name, false); });
        // The first twelve printers get Ctrl+F1 to Ctrl+F12: index 0 takes F1, index 11 takes F12.
        // Further ones are reached through the menu alone.
        if (index < 12)
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + index)));
    }
    linePrinterItem_ = named(print->addAction(u"Nyomtatás sornyomtatóra"_qs, QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                              [this] { PrintToLinePrinter(); }),
                             "mnuSornyomtato");
    named(print->addAction(u"Nyomtatás állományba"_qs, this, [this] { SaveToFile(); }), "mnuAllomanyba");
    QAction* mailItem = named(print->addAction(u"Küldés e-mailben"_qs, this,
                                               [this] {
                                                   if (!current_)
                                                       return;
                                                   // The mail dialog works on this form itself and
                                                   // receives the voucher number as its text; without a
                                                   // current document there would be nothing to take it
                                                   // from.
                                                   TGszamlaEmailForm mail(*this, current_->Text(u"*Számlaszám"_qs));
                                                   ShowModalScripted(&mail);
                                               }),
                              "mnuEmail");
    named(print->addAction(u"Tulajdonságok ..."_qs, this, [this] { ShowFileProperties(); }), "mnuTulajdonsagok");
    named(print->addAction(u"&Kilépés"_qs, QKeySequence(Qt::Key_Escape), this, [this] { close(); }), "mnuKilepes");
    QMenu* tools = menus->addMenu(u"Eszközök"_qs);
    QAction* zoomInItem = named(tools->addAction(u"Nagyítás"_qs, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), this,
                                                 [this] { ChangeZoom(kZoomStep); }),
                                "mnuNagyitas");
    QAction* zoomOutItem = named(tools->addAction(u"Kicsinyítés"_qs, QKeySequence(Qt::KeypadModifier | Qt::Key_Minus),
                                                  this, [this] { ChangeZoom(-kZoomStep); }),
                                 "mnuKicsinyites");
    named(tools->addAction(u"Előző maszk"_qs, QKeySequence(Qt::CTRL | Qt::Key_PageUp), this, [this] { NextForm(-1); }),
          "mnuElozoMaszk");
    named(tools->addAction(u"Következő maszk"_qs, QKeySequence(Qt::CTRL | Qt::Key_PageDown), this,
                           [this] { NextForm(1); }),
          "mnuKovetkezoMaszk");
    QAction* noteItem = named(tools->addAction(u"Megjegyzés"_qs, QKeySequence(Qt::CTRL | Qt::Key_M), this,
                                               [this] {
                                                   // The hook may change the texts of the image, so the
                                                   // page is drawn again after it.
                                                   if (OnNote && current_) {
                                                       OnNote(*current_);
                                                       RenderPage();
                                                   }
                                               }),
                              "mnuMegjegyzes");
    named(tools->addAction(u"Sornyomtató beállításai..."_qs, this, [this] { LinePrinterSettings(); }),
          "mnuSornyomtatoBeallitas");

    // The tool bar's buttons are the menu's own commands: print, mail, the
    // zoom steps and the note, which alone shows its caption.
    auto* top = new QHBoxLayout;
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_qs);
    printItem->setIcon(ResourceBitmap(u"BTNNYOMTAT"_qs));
    mailItem->setIcon(ResourceBitmap(u"BTNLEVEL"_qs));
    zoomOutItem->setIcon(ResourceBitmap(u"BTNKICSINYIT"_qs));
    zoomInItem->setIcon(ResourceBitmap(u"BTNNAGYIT"_qs));
    for (QAction* item : {printItem, mailItem, zoomOutItem, zoomInItem, noteItem})
        bar->addAction(item);
    top->addWidget(bar);
    // Builds a hidden sheet button; ShowPanels decides for the current document whether it
    // appears.
    const auto panel = [this, top](const QString& caption, const char* name, auto open) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, so Enter could otherwise open a sheet.
        button->setAutoDefault(false);
        button->hide();
        connect(button, &QPushButton::clicked, this, open);
        top->addWidget(button);
        return button;
    };
    attachmentPanel_ = panel(u"Melléklet"_qs, "PMelleklet", [this] {
        // The hook runs before the sheet pointer is read, so it may still attach the sheet to the
        // image; a false answer leaves the sheet closed.
        if (current_ && (!OnAttachment || OnAttachment(*current_)))
            ShowSheet(current_->AttachmentSheet.get());
    });
    tariffPanel_ = panel(u"VÁM tarifa"_qs, "PVamTarifa", [this] {
        if (current_)
            ShowSheet(current_->TariffSheet.get());
    });
    locationPanel_ = panel(u"Kitárolás"_qs, "PKitarolas", [this] {
        if (current_)
            ShowSheet(current_->LocationSheet.get());
    });
    top->addStretch(1);
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(u"SpinEdit"_qs);
    pageBox_->setMinimum(1);
    top->addWidget(pageBox_);
    layout->addLayout(top);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(u"TcMaszk"_qs);
    layout->addWidget(tabs_);

    auto* splitter = new QSplitter(this);
    scroll_ = new QScrollArea(splitter);
    scroll_->setObjectName(u"ScrollBox"_qs);
    view_ = new QLabel(scroll_);
    view_->setObjectName(u"Image1"_qs);
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    list_ = new QListWidget(splitter);
    list_->setObjectName(u"BizList"_qs);
    list_->setToolTip(u"Azonosító"_qs);
    // Its pop-up menu ticks or clears the documents that print: the selected
    // ones or all of them.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // One handler serves four commands: with selectedOnly it touches the selected rows, without it
    // all rows. The check state it sets is what PrintRun reads to choose documents.
    const auto tickCommand = [this, named](const QString& caption, const char* name, bool selectedOnly, bool ticked) {
        QAction* command = named(new QAction(caption, list_), name);
        connect(command, &QAction::triggered, this, [this, selectedOnly, ticked] {
            for (int row = 0; row < list_->count(); ++row) {
                QListWidgetItem* item = list_->item(row);
                if (!selectedOnly || item->isSelected())
                    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            }
        });
        list_->addAction(command);
    };
    tickCommand(u"Minden kijelölt tétel"_qs, "mnuMindenKijelolt", true, true);
    tickCommand(u"Semelyik kijelölt tétel"_qs, "mnuSemelyikKijelolt", true, false);
    tickCommand(u"Mindegyik tétel"_qs, "mnuMindegyik", false, true);
    tickCommand(u"Semelyik tétel"_qs, "mnuSemelyik", false, false);
    splitter->addWidget(scroll_);
    splitter->addWidget(list_);
    splitter->setStretchFactor(0, 4);
    layout->addWidget(splitter, 1);

    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        // Forms may hold different numbers of lines, so a page number of the old form means
        // nothing on the new one.
        page_ = 1;
        if (mask_)
            RenderPage();
    });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
        // The test stops a second rendering when the box merely takes over the number of the page
        // already shown.
        if (page != page_ && mask_)
            SetPage(page);
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current row. The comparison with current_ also lets Prepare select the
        // first row without a rendering, as it has set current_ before.
        if (row < 0 || row >= int(documents_.size()) || documents_[size_t(row)].get() == current_)
            return;
        current_ = documents_[size_t(row)].get();
        // The new document starts at its first page, on the mask and form already open.
        page_ = 1;
        ShowPanels();
        if (mask_)
            RenderPage();
    });
    resize(1000, 720);
}

// Takes over one image, fills in its exchange-rate texts, adopts its sheets and lists it under the
// caption, ticked for printing. It does not make the document current; Prepare or a click in the
// list does.
void TGSzamlaForm::BizAdd(std::unique_ptr<TBiz> biz, const QString& caption)
{
    // The rate texts come from the first print line.
    const auto number = [](const QString& text) {
        QString digits = text;
        // Cuts the currency code or sign behind the amount; the last digit ends what is converted.
        while (!digits.isEmpty() && !digits.back().isDigit())
            digits.chop(1);
        return TPrfStdNumbers::StrToNum(digits);
    };
    const double value = number(biz->LineText(u"+Érték"_qs, 1));
    const double alternative = number(biz->LineText(u"+ÉrtékAltDev"_qs, 1));
    const double home = number(biz->LineText(u"+ÉrtékHomeDev"_qs, 1));
    const QString homeCode = Sysr().homedev.trimmed();
    // Value per unit of the alternative currency with four decimals: a value of 40000 against 100
    // gives a rate of 400. A zero alternative amount would be a division by zero, so the text is
    // then left as it was.
    if (alternative != 0)
        biz->SetText(u"*AltÁrfolyam"_qs, TPrfStdNumbers::FloatToNumStr(value / alternative, 4) + u' ' + homeCode + u'/'
                                            + FromCp1250(Sysr().altdev[0]).trimmed());
    // The quotient is turned round here: home amount per unit of the voucher's value. Both must be
    // non-zero, value as the divisor and home because a rate of 0 says nothing.
    if (home != 0 && value != 0)
        biz->SetText(u"*DevÁrfolyam"_qs, TPrfStdNumbers::FloatToNumStr(home / value, 4) + u' ' + homeCode + u"/DEV"_qs);
    // The sheets open over the modal form as its own windows.
    for (TF1Form* sheet : {biz->AttachmentSheet.get(), biz->TariffSheet.get(), biz->LocationSheet.get()}) {
        if (!sheet)
            continue;
        // setParent replaces the window flags, so Qt::Window is passed again or the sheet would
        // become a panel inside the form. The image goes on owning it through its unique_ptr.
        sheet->setParent(this, sheet->windowFlags() | Qt::Window);
        // Its placement is the one kept under this form, and the image
        // keeps it when it is closed.
        sheet->SetRegName(sheet->RegName);
        sheet->FreeOnClose = false;
    }
    // The row is appended together with its documents_ entry. Adding, removing or sorting one side
    // alone would make clicks and PrintRun pick the wrong image.
    auto* item = new QListWidgetItem(caption, list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    documents_.push_back(std::move(biz));
}

// Shows the sheet buttons that apply to the current document. The attachment button also appears
// with just a hook set, since the hook can supply the sheet; without a current document all three
// hide.
void TGSzamlaForm::ShowPanels()
{
    attachmentPanel_->setVisible(current_ && (current_->AttachmentSheet || OnAttachment));
    tariffPanel_->setVisible(current_ && current_->TariffSheet);
    locationPanel_->setVisible(current_ && current_->LocationSheet);
}

void TGSzamlaForm::ShowSheet(TF1Form* sheet)
{
    // An image without this sheet is normal and simply opens nothing.
    if (!sheet)
        return;
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
}

// Drops the documents but leaves the mask open. current_ is a bare pointer into documents_, so it
// is reset before the images go.
void TGSzamlaForm::BizClear()
{
    current_ = nullptr;
    list_->clear();
    documents_.clear();
    ShowPanels();
}

// Opens the mask of the current document and refills the tabs with its forms. It needs current_ to
// be set. A missing file is reported here and gives false; an Exception raised while reading is
// left to Prepare.
bool TGSzamlaForm::OpenMask()
{
    const QString name = current_->MaskName.trimmed();
    const QString path = FindMaskFile(name);
    if (path.isEmpty()) {
        PrfStd().Alert(Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs) + u" ("_qs + PrgIni().ProgramDir + name + u')',
                       QString(), true);
        return false;
    }
    mask_ = std::make_unique<TMaskFile>(path);
    // Kept with a trailing slash because RenderPage joins the background name directly to it.
    maskFolder_ = QFileInfo(path).absolutePath() + u'/';
    // Removing and adding tabs changes the current index again and again; unblocked, that would
    // render pages from a half-filled tab bar. The caller renders once afterwards.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (const QString& form : mask_->Forms())
        tabs_->addTab(form);
    const int last = FormNames().indexOf(lastForm_);
    // A remembered form this mask does not have gives -1, and the maximum turns that into the
    // first tab.
    tabs_->setCurrentIndex(std::max(last, 0));
    return true;
}

// Brings the form to the point where a page is rendered, without showing the window. False means
// no document or no usable mask; in the mask cases the user has already been told.
bool TGSzamlaForm::Prepare()
{
    if (documents_.empty())
        return false;
    // A system parameter of 0 still means one copy.
    copies_ = std::max<int>(Sysr().szamlapld, 1);
    list_->setVisible(documents_.size() > 1);
    if (!current_) {
        // Set before the row is selected, so that the list's handler sees no change and does not
        // draw on a mask left from an earlier call.
        current_ = documents_.front().get();
        list_->setCurrentRow(0);
    }
    ShowPanels();
    try {
        if (!OpenMask())
            return false;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), QString(), true);
        return false;
    }
    page_ = 1;
    RenderPage();
    return true;
}

// Returns true once the form has been shown, whether or not anything was printed.
bool TGSzamlaForm::Execute()
{
    if (!Prepare())
        return false;
    // A running command file goes on with the form open and drives it.
    ShowModalScripted(this);
    return true;
}

QString TGSzamlaForm::FormName() const
{
    // Without tabs the index is -1 and the name is empty.
    return tabs_->currentIndex() >= 0 ? tabs_->tabText(tabs_->currentIndex()) : QString();
}

QStringList TGSzamlaForm::FormNames() const
{
    QStringList names;
    for (int i = 0; i < tabs_->count(); ++i)
        names << tabs_->tabText(i);
    return names;
}

void TGSzamlaForm::SetPage(int page)
{
    // std::clamp needs an upper bound not below the lower one, so this relies on SelectablePages
    // being at least 1.
    page_ = std::clamp(page, 1, pages_.SelectablePages());
    RenderPage();
}

namespace {

// The code a field gives the field-code hook: the three characters after
// "[", or the customer's article code and name; empty for other fields.
QString FieldCodeOf(const QString& token)
{
    // Cut or padded to exactly three characters: "+X[123]" gives "123", and a lone "7" after the
    // bracket gives "7" with two blanks.
    if (const qsizetype open = token.indexOf(u'['); open >= 0)
        return token.mid(open + 1, 3).leftJustified(3, u' ', true);
    if (token == u"+VevőCikk-kód")
        return u"@01"_qs;
    if (token == u"+VevőCikknév")
        return u"@02"_qs;
    return {};
}

} // namespace

// Finds the text of a "*" field, the first match winning: field-code hook, texts computed here,
// signatory, stored text of the image, and last the text written in the mask. The computed ones
// come before the image because they depend on copy, page or clock.
QString TGSzamlaForm::GetFieldText(const TMaskField& field)
{
    const QString token = field.name.trimmed();
    const TBiz& biz = *current_;
    if (const QString code = FieldCodeOf(token); !code.isEmpty() && OnFieldCode) {
        QString text = field.text;
        OnFieldCode(*this, biz.VoucherKey, text, 0, code);
        return text;
    }
    if (token == u"*Példány") {
        // The mask may hold two texts parted by "|", the second for corrections. With
        // "példány|Stornó", three copies and copy 2, an ordinary voucher shows "3/2 példány" and a
        // correction just "Stornó".
        const qsizetype bar = field.text.indexOf(u'|');
        if (bar >= 0 && biz.Correction)
            return field.text.mid(bar + 1);
        const QString label = (bar >= 0 ? field.text.left(bar) : field.text).trimmed();
        const QString count = QString::number(copies_) + u'/' + QString::number(std::max(biz.CopyNumber, 1));
        return label.isEmpty() ? count : count + u' ' + label;
    }
    if (token == u"*Oldal")
        return QString::number(pages_.SelectablePages()) + u'/' + QString::number(page_) + field.text;
    if (token == u"*Napi dátum")
        return TPrfStdDates::DatumToStr(TPrfStdDates::Today);
    if (token == u"*Nyomtatás ideje")
        return QDateTime::currentDateTime().toString(u"yyyy.MM.dd hh:mm"_qs);
    // Tries the numbered VAT tokens against rows 1 to 3; a token that matches none falls through
    // to the tests below.
    for (int n = 1; n <= kBizVatRows; ++n) {
        const TBizVatRow& row = biz.VatRows[size_t(n - 1)];
        const QString digit = QString::number(n);
        if (token == u"*ÁFA össz "_qs + digit) {
            // An empty base leaves the total blank instead of printing a zero amount. Otherwise
            // base 1000 and VAT 270 are added to 1270 before formatting.
            if (row.base == 0)
                return {};
            QString text = TPrfStdNumbers::MoneyToStr(row.base + row.vat, 2);
            vouchers::SetAmountCurrencySuffix(text, biz.Currency);
            return text;
        }
        if (token == u"*%-os ÁFA "_qs + digit)
            return row.rateText;
        if (token == u"*ÁFA alap "_qs + digit)
            return row.baseText;
        if (token == u"*ÁFA érték "_qs + digit)
            return row.vatText;
    }
    // The token is handed back as its own text; DrawField recognises it and draws the signature
    // picture.
    if (token == u"*Aláírás")
        return token;
    if (token == u"*Kiállító") {
        const QString signatory = biz.Text(token);
        // A signatory stored in the image takes precedence; the current user's long name is the
        // fallback.
        return signatory.isEmpty() ? UsersNames().GetLongName(PrgIni().UserNumber) : signatory;
    }
    if (TBiz::IsHeaderToken(token))
        return biz.Text(token);
    return field.text;
}

// Passes the text through unchanged; LineFieldText sends its result through here before the
// language step.
QString TGSzamlaForm::FilterFieldText(const QString&, const QString& text, const uint8_t*, int)
{
    return text;
}

// Finds the text of a "+" field for one image line. The hook has priority over the image, and a
// token neither knows keeps the mask's text. "+Sor" prints the line's number in the image, which
// differs from its place on the page when the lines are reordered.
QString TGSzamlaForm::LineFieldText(const TMaskField& field, int line)
{
    const QString token = field.name.trimmed();
    QString text = field.text;
    if (const QString code = FieldCodeOf(token); !code.isEmpty() && OnFieldCode)
        OnFieldCode(*this, current_->VoucherKey, text, line, code);
    else if (TBiz::IsLineToken(token))
        text = current_->LineText(token, line);
    else if (token == u"+Sor")
        text = QString::number(line);
    return InLanguage(field, FilterFieldText(token, text, current_->VoucherKey, line), line);
}

// Lets the field filter replace a text for a field that names a language. Without a language or a
// filter the text stays, and it is also what a filter that changes nothing leaves.
QString TGSzamlaForm::InLanguage(const TMaskField& field, const QString& text, int line)
{
    const QString language = field.language.trimmed();
    if (language.isEmpty() || !OnFieldFilter)
        return text;
    QString result = text;
    OnFieldFilter(field.name.trimmed(), text, result, language, line, current_->VoucherKey);
    return result;
}

// Recomputes all page state for current_, page_ and the selected form, then records and shows the
// page. Printing depends on it as well: DrawPage uses what is stored here, so a change of
// document, page or copy number must be followed by this call.
void TGSzamlaForm::RenderPage()
{
    if (!current_ || !mask_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBiz& biz = *current_;
    const QString form = FormName();
    TMaskPage layouts[3];
    bool has[3];
    // Reads the form's three possible layouts; has[] tells which exist. The first two carry lines,
    // the third carries none.
    for (int n = 0; n < 3; ++n)
        has[n] = mask_->ReadPage(form, n, layouts[n]);
    // Cash vouchers and full sheets take one page of the first layout and are not paginated. They
    // have no line-printer output either, hence the disabled command.
    const bool onePage = biz.PrintKind != TBiz::NormalPrint;
    linePrinterItem_->setEnabled(!onePage);
    pages_ = onePage ? TSzamlaPages{layouts[0].itemCount, layouts[0].itemCount, false, false, 1}
                     : PaginateLines(biz.PrintLineCount, layouts[0].itemCount, has[1], layouts[1].itemCount, has[2]);
    // Clamped again after pagination, because another form or document may have fewer pages than
    // the one page_ was set for.
    page_ = std::clamp(page_, 1, pages_.SelectablePages());
    biz.PageCount = pages_.pageCount;
    biz.LinesOnFinalPage = pages_.finalLines;
    biz.LinesOnOtherPages = pages_.otherLines;
    int layoutIndex = onePage ? 0 : pages_.LayoutOf(page_);
    // A form without the second layout draws those pages with the first.
    if (!has[layoutIndex] && layoutIndex == 1)
        layoutIndex = 0;
    const TMaskPage& layout = layouts[layoutIndex];
    // An empty range: with the third layout the line loop in DrawPage runs zero times.
    int first = 1, last = 0;
    if (layoutIndex != 2)
        pages_.LinesOf(onePage ? 1 : page_, biz.PrintLineCount, first, last);

    std::vector<QString> codes;
    for (int line = 1; line <= biz.PrintLineCount; ++line)
        codes.push_back(biz.LineText(u"+Cikk-kód"_qs, line));
    // Yields 1-based line numbers in printing order, worked out from the article codes and the
    // layout's order setting. The copy into the image below has room for 255 lines, so
    // PrintLineCount must not exceed kBizPrintLines.
    const std::vector<int> order = LineOrder(codes, layout.itemOrder == 1);
    for (size_t i = 0; i < order.size(); ++i)
        biz.LineOrder[i] = uint16_t(order[i]);

    // Kept beyond this call because DrawSheet calls DrawPage again for the printer.
    layout_ = layout;
    layoutIndex_ = layoutIndex;
    first_ = first;
    last_ = last;
    order_ = order;
    background_.Clear();
    if (!layout_.background.isEmpty() && !background_.Load(maskFolder_ + layout_.background)) {
        // Said once per picture; the page is drawn without it.
        const QString path = maskFolder_ + layout_.background;
        if (!missingBackgrounds_.contains(path)) {
            missingBackgrounds_.insert(path);
            PrfStd().Alert(Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs) + u" ("_qs + path + u')');
        }
    }
    // The picture's size sets the page's coordinate system, in which the mask places its fields.
    pageSize_ = background_.IsEmpty() ? kDefaultPage : background_.Size();
    // The preview shows copy 1. During a print run the number belongs to PrintRun and resetting it
    // would print every copy as the first.
    if (!printing_)
        biz.CopyNumber = 1;
    // Recorded as drawing commands, so zooming and saving can replay the page without working out
    // its texts again.
    picture_ = QPicture();
    QPainter painter(&picture_);
    DrawPage(painter);
    painter.end();
    picture_.setBoundingRect(QRect(QPoint(0, 0), pageSize_));

    // Setting maximum and value would otherwise signal a page change and come back here through
    // SetPage.
    const QSignalBlocker block(pageBox_);
    pageBox_->setMaximum(pages_.SelectablePages());
    pageBox_->setValue(page_);
    pageBox_->setVisible(pages_.SelectablePages() > 1);
    ShowPicture();
    QApplication::restoreOverrideCursor();
}

// Draws the page described by the stored layout, range and order on any painter, in page
// coordinates. It empties and refills grid_ and noteBlock_, so after it they describe exactly this
// page.
void TGSzamlaForm::DrawPage(QPainter& painter)
{
    TBiz& biz = *current_;
    grid_.Clear();
    noteBlock_.clear();
    const TMaskField* styles[2] = {nullptr, nullptr};
    // A pass of its own, because a style panel may stand behind the line fields that need it.
    for (const TMaskField& field : layout_.fields) {
        if (field.name.trimmed() == u"$SpecPanel1")
            styles[0] = &field;
        else if (field.name.trimmed() == u"$SpecPanel2")
            styles[1] = &field;
    }
    painter.fillRect(QRect(QPoint(0, 0), pageSize_), Qt::white);
    background_.Draw(painter);
    const TMaskField* noteField = nullptr;
    for (const TMaskField& field : layout_.fields) {
        const QString name = field.name.trimmed();
        if (name.startsWith(u"$SpecPanel"))
            continue;
        if (name.startsWith(u'+')) {
            for (int position = first_; position <= last_; ++position) {
                // order_ is indexed from 0 but holds line numbers from 1, and so does the access
                // to LineStyle take one off.
                const int line = order_[size_t(position - 1)];
                const int style = biz.LineStyle[size_t(line - 1)];
                // A line marked as total or subtotal stays plain when the mask has no panel for
                // it.
                const TMaskField* styled = style == 1 || style == 2 ? styles[style - 1] : nullptr;
                // Rows are placed by their position on this page: with first_ 11 and a row
                // distance of 20, position 13 lies 40 below the field's top.
                DrawField(painter, field, styled, LineFieldText(field, line),
                          field.top + (position - first_) * layout_.rowDistance);
            }
            continue;
        }
        if (name == u"*Megjegyzés1") {
            // Put off to the end, since fields later in the layout can still add to the note
            // block.
            noteField = &field;
            continue;
        }
        const QString text = name.startsWith(u'*') ? InLanguage(field, GetFieldText(field), 0) : field.text;
        const QString trimmed = text.trimmed();
        // An empty or "0" value is not drawn when the field asks for it; the field's mask text
        // moves into the note instead, such as a remark that holds just when there is no amount.
        if ((trimmed.isEmpty() || trimmed == u"0") && field.zeroToNote) {
            noteBlock_ += u' ' + field.text;
            continue;
        }
        DrawField(painter, field, nullptr, text, field.top);
    }
    // Tells the reader that the VAT summary is not complete, on pages drawn with the first layout.
    if (biz.VatRatesBeyondRows && layoutIndex_ == 0)
        noteBlock_ += u' ' + Tr(u"rsAfaHarom=Az ÁFA összesítő csak az első három ÁFA kulcsot mutatja."_qs);
    if (noteField) {
        // Collected remarks come first, then the image's own note; the outer trim removes the
        // joining blank when one of them is empty.
        const QString note = (noteBlock_.trimmed() + u' ' + biz.Text(u"*Megjegyzés1"_qs)).trimmed();
        DrawField(painter, *noteField, nullptr, note, noteField->top);
    }
}

// Draws one field at the given top, which for line fields differs from the field's own. A style
// changes colours and font but not position, size or alignment.
void TGSzamlaForm::DrawField(QPainter& painter, const TMaskField& field, const TMaskField* style, const QString& text,
                             int top)
{
    const TMaskField& look = style ? *style : field;
    const QRect box(field.left, top, field.width, field.PrintHeight());
    painter.save();
    // A plain white field is not filled, so the background picture shows through it. A style fills
    // its box even in white.
    if (look.background != kWhite || style)
        painter.fillRect(box, ColorOf(look.background, Qt::white));
    QFont font = FontOf(field);
    // Family, bold and italic come from the style; size, underline and strike-out remain those of
    // the field.
    if (style) {
        font.setFamily(FontOf(*style).family());
        font.setBold(style->fontStyle & 1);
        font.setItalic(style->fontStyle & 2);
    }
    painter.setFont(font);
    painter.setPen(ColorOf(look.fontColor, Qt::black));
    if (text == u"*Aláírás") {
        // The user number is padded to three digits: user 7 has "user007.bmp" in the program
        // folder. If it cannot be loaded, the box stays empty.
        const QString signature = PrgIni().ProgramDir + u"user"_qs + QString::number(PrgIni().UserNumber).rightJustified(3, u'0') + u".bmp"_qs;
        QImage picture;
        if (picture.load(signature))
            painter.drawImage(box, picture);
    } else if (!DrawBarcode(painter, field, box, text)) {
        // Filed for the line printer along with its box and alignment. Bar codes and signatures
        // take other branches and do not get there.
        grid_.Add(box, field.alignment, text);
        DrawText(painter, box, field.alignment, text);
    }
    painter.restore();
}

// Returns false with nothing drawn for a field without a bar code or a text that cannot be
// encoded, and DrawField then prints the text.
bool TGSzamlaForm::DrawBarcode(QPainter& painter, const TMaskField& field, const QRect& box, const QString& text)
{
    // Mask types 1 to 23 are the renderer's symbologies in order; a text
    // the symbology cannot hold prints as text.
    if (field.barcode < 1 || field.barcode > kBarcodeTypeCount)
        return false;
    TllBarcode code;
    // The mask counts from 1 and the enumeration from 0, so mask type 1 becomes value 0.
    code.SetTyp(TBarcodeType(field.barcode - 1));
    code.SetText(text);
    code.SetLeft(box.left());
    code.SetTop(box.top());
    // Four fifths of the box: 50 high gives bars of 40.
    code.SetHeight(box.height() * 8 / 10);
    code.SetModul(2);
    try {
        code.Width();  // encodes: a bad text raises before anything is drawn
    } catch (const EBorvikaException&) {
        return false;
    }
    code.PaintTo(painter);
    return true;
}

// Wraps a text and limits it to the lines the box can hold; DrawText places what comes back.
QStringList TGSzamlaForm::FieldLines(const QString& text, const QFont& font, const QRect& box)
{
    const QFontMetrics metrics(font);
    const int lineHeight = std::max(metrics.height(), 1);
    // A box 50 high with lines of 15 holds 3. A box lower than one line still gets one, so small
    // fields do not vanish.
    const int maxLines = std::max(box.height() / lineHeight, 1);
    // The 4 matches the margin of 2 on either side in DrawText; the two have to change together.
    const int width = box.width() - 4;
    QStringList lines = WrapText(text, metrics, width);
    if (lines.size() > maxLines) {
        // The last line that remains is shortened until the dots fit, to show that text was left
        // out.
        lines = lines.mid(0, maxLines);
        QString& lastLine = lines.back();
        while (!lastLine.isEmpty() && metrics.horizontalAdvance(lastLine + u"..."_qs) > width)
            lastLine.chop(1);
        lastLine += u"..."_qs;
    }
    return lines;
}

void TGSzamlaForm::DrawText(QPainter& painter, const QRect& box, int alignment, const QString& text)
{
    // Must come from the same font as in FieldLines, or the number of lines and their spacing
    // would not agree.
    const int lineHeight = std::max(QFontMetrics(painter.font()).height(), 1);
    const QRect inner = box.adjusted(2, 0, -2, 0);
    const QStringList lines = FieldLines(text, painter.font(), box);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(inner.left(), box.top() + i * lineHeight, inner.width(), lineHeight),
                         AlignmentOf(alignment) | Qt::AlignVCenter | Qt::TextDontClip, lines[i]);
}

// Replays the recorded page at its own size, without zoom. Preview and saved page pictures both
// use it, so it shows whatever RenderPage recorded last.
QPixmap TGSzamlaForm::PagePixmap() const
{
    QPixmap pixmap(pageSize_);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawPicture(0, 0, picture_);
    return pixmap;
}

void TGSzamlaForm::ShowPicture()
{
    // At 150 percent the default width of 794 becomes 1191.
    const QSize size = pageSize_ * zoom_ / 100;
    view_->setPixmap(PagePixmap().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    view_->resize(size);
}

void TGSzamlaForm::ChangeZoom(int step)
{
    // The limit is tested before the step: 180 still goes to 200, and 200 stays. The recorded page
    // is just scaled anew, not rendered.
    if ((step > 0 && zoom_ < 200) || (step < 0 && zoom_ > 20)) {
        zoom_ += step;
        ShowPicture();
    }
}

void TGSzamlaForm::NextForm(int step)
{
    const int next = tabs_->currentIndex() + step;
    // Beyond the first or last form nothing happens; there is no wrap-around.
    if (next >= 0 && next < tabs_->count())
        tabs_->setCurrentIndex(next);  // renders page 1
}

QString TGSzamlaForm::FooterText()
{
    return u"BORVIKA dorezozei rendszer - "_qs + PrgIni().CompanyFolderName() + u" - "_qs
         + QDateTime::currentDateTime().toString(u"yyyy.MM.dd hh:mm"_qs);
}

QPagedPaintDevice& TPrinterJobs::Begin(int tray)
{
    // Chosen before the caller starts its painter, as that opens the print job.
    SelectTray(printer_, tray);
    return printer_;
}

// Draws the current page on a sheet of the device, in device pixels. The rendered state must be
// that of the page wanted.
void TGSzamlaForm::DrawSheet(QPainter& painter, int third)
{
    const QRect sheet = painter.viewport();
    const bool normal = current_->PrintKind == TBiz::NormalPrint;
    // Ordinary documents alone give up a band for the footer: a sheet 7000 high keeps 175 for it
    // and 6825 for the page.
    const int footer = normal ? sheet.height() * kFooterPerMille / 1000 : 0;
    QRect target(0, 0, sheet.width(), sheet.height() - footer);
    // A cash voucher takes a third of the height: on a sheet 6000 high, third 2 starts at 4000.
    if (current_->PrintKind == TBiz::CashVoucherPrint)
        target = QRect(0, third * (sheet.height() / 3), sheet.width(), sheet.height() / 3);
    painter.save();
    painter.translate(target.topLeft());
    // Width and height are scaled separately, so the page fills its target even when the
    // proportions differ. The restore below ends this scaling before the footer is drawn in device
    // pixels.
    painter.scale(double(target.width()) / pageSize_.width(), double(target.height()) / pageSize_.height());
    DrawPage(painter);
    painter.restore();
    if (normal) {
        QFont font(u"Arial"_qs);
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, sheet.height() - footer, sheet.width(), footer), Qt::AlignCenter, FooterText());
    }
}

// Walks through the ticked documents, copy by copy and within a copy page by page, so copies come
// out collated. The callback finds current_, page_, copy number and drawing state already set for
// its page.
void TGSzamlaForm::PrintRun(const TPrintChoice& choice, const std::function<void(int copy, int page)>& printPage)
{
    // Keeps RenderPage from setting the copy number back to 1.
    printing_ = true;
    // The total that "*Példány" prints with the copy number.
    copies_ = choice.copies;
    TBiz* shown = current_;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() != Qt::Checked)
            continue;
        current_ = documents_[size_t(row)].get();
        // Runs before the first rendering so that changes it makes to the image count in
        // pagination and print.
        if (OnBeforePrint)
            OnBeforePrint(*this, *current_);
        page_ = 1;
        // Gives pages_ for this document, which the last page below is taken from.
        RenderPage();
        // A "to" of 0 or less means up to the end. The range is cut for each document: pages 2 to
        // 9 of a three-page one print 2 and 3.
        const int lastPage = choice.to <= 0 ? pages_.SelectablePages() : std::min(choice.to, pages_.SelectablePages());
        for (int copy = 1; copy <= choice.copies; ++copy) {
            // Set before rendering, because the copy number is part of the page's text.
            current_->CopyNumber = copy;
            for (int page = std::max(choice.from, 1); page <= lastPage; ++page) {
                page_ = page;
                RenderPage();
                printPage(copy, page);
            }
        }
        current_->CopyNumber = 1;
        if (OnDocumentPrinted)
            OnDocumentPrinted(*this, *current_);
    }
    printing_ = false;
    // Puts the document on view back; its page is rendered below, after the hook, starting at page
    // 1.
    current_ = shown;
    page_ = 1;
    if (OnPrinted)
        OnPrinted(*this);
    RenderPage();
}

// Turns the pages of a run into print jobs and sheets. One job holds everything unless a second
// tray is in use; then full pages get a job each.
void TGSzamlaForm::PrintDocuments(TPrintJobs& jobs, const TPrintChoice& choice)
{
    // A negative second tray, or one equal to the default, means ordinary printing in one job.
    const bool twoTrays = choice.secondTray >= 0 && choice.secondTray != choice.defaultTray;
    QPainter painter;
    QPagedPaintDevice* device = nullptr;
    auto endJob = [&] {
        // Does nothing without an open job, so it can be called before the first page and after a
        // run that printed none.
        if (!device)
            return;
        painter.end();
        jobs.End();
        device = nullptr;
    };
    // Cash vouchers fill the thirds of a sheet in turn, across documents.
    int third = 0;
    PrintRun(choice, [&](int copy, int page) {
        // With the system parameter pbizlap set, cash vouchers skip this branch and are handled
        // like full pages.
        if (current_->PrintKind == TBiz::CashVoucherPrint && !Sysr().pbizlap) {
            if (!device) {
                device = &jobs.Begin(choice.defaultTray);
                painter.begin(device);
            } else if (third == 0) {
                device->newPage();
            }
            DrawSheet(painter, third);
            third = (third + 1) % 3;
            return;
        }
        // A full page ends a partly filled voucher sheet; the next cash voucher starts again at
        // the top of a new one.
        third = 0;
        if (twoTrays) {
            // Every page a job of its own, so that each takes its tray.
            endJob();
            // The last page takes the second tray, with firstCopyOnly just in copy 1: for three
            // pages in two copies, page 3 of copy 1 goes there and page 3 of copy 2 to the default
            // tray.
            const bool summary = page == pages_.pageCount && (!choice.firstCopyOnly || copy == 1);
            device = &jobs.Begin(summary ? choice.secondTray : choice.defaultTray);
            painter.begin(device);
        } else if (!device) {
            device = &jobs.Begin(choice.defaultTray);
            painter.begin(device);
        } else {
            device->newPage();
        }
        DrawSheet(painter);
        KeepPrintedPage(copy, page);
    });
    endJob();
}

// Saves the page just printed as a picture when a folder is set in the system parameters. The name
// joins voucher number, page, copy, day and time, so pages and copies do not overwrite each other.
// A failed save is reported and printing goes on.
void TGSzamlaForm::KeepPrintedPage(int copy, int page)
{
    const QString folder = Sysr().szamladir.trimmed();
    if (folder.isEmpty())
        return;
    const Date3 today = TPrfStdDates::Today3;
    const QString name = SafeFileName(current_->Text(u"*Számlaszám"_qs)) + u'_' + QString::number(page) + u'_'
                       + QString::number(copy) + u'_'
                       + u"%1%2%3"_qs.arg(today.Year % 100, 2, 10, QLatin1Char('0'))
                             .arg(today.Month, 2, 10, QLatin1Char('0'))
                             .arg(today.Day, 2, 10, QLatin1Char('0'))
                       + QTime::currentTime().toString(u"hhmmss"_qs) + u".JPG"_qs;
    const QString file = QDir(folder).filePath(name);
    if (!PagePixmap().save(file, "JPG"))
        PrfStd().Alert(Tr(u"rsFileWriteError=Az állomány nem írható"_qs) + u": "_qs + file);
}

void TGSzamlaForm::PrintLines(QPrinter& printer, const TPrintChoice& choice)
{
    // Tells TextSzlaPrint which printer to use during the run. It is cleared afterwards because
    // the printer belongs to the caller.
    linePrinter_ = &printer;
    PrintRun(choice, [this](int, int) { TextSzlaPrint(); });
    linePrinter_ = nullptr;
}

// Puts the texts of the last drawn page into lines. A memo passed in is filled and left to the
// caller; without one a hidden memo is filled and printed.
void TGSzamlaForm::TextSzlaPrint(QTextEdit* memo)
{
    std::unique_ptr<QTextEdit> hidden;
    if (!memo) {
        hidden = std::make_unique<QTextEdit>(this);
        hidden->hide();
        memo = hidden.get();
    }
    // The grid has already arranged the texts into lines; wrapping would tear them apart.
    memo->setLineWrapMode(QTextEdit::NoWrap);
    memo->setFont(QFont(LineFont));
    for (const QString& line : grid_.Lines())
        memo->append(line);
    if (!hidden)
        return;
    if (linePrinter_) {
        PrintMemoLines(*hidden, JobTitle(), *linePrinter_);
    } else {
        // Outside a print run there is no chosen printer, so the configured line printer is used.
        QPrinter printer(QPrinter::HighResolution);
        SelectLinePrinter(printer);
        PrintMemoLines(*hidden, JobTitle(), printer);
    }
}

QString TGSzamlaForm::JobTitle() const
{
    return u"BORVIKA - "_qs + (current_ ? current_->Text(u"*Számlaszám"_qs) : QString()) + u" nyomtatv."_qs;
}

void TGSzamlaForm::SelectLinePrinter(QPrinter& printer) const
{
    // A configured printer that is not installed leaves the printer as it was, normally the
    // system's default.
    if (QPrinterInfo::availablePrinterNames().contains(LinePrinter))
        printer.setPrinterName(LinePrinter);
}

TPrintChoice TGSzamlaForm::DefaultChoice() const
{
    TPrintChoice choice;
    // Cash vouchers have a copy count of their own in the system parameters; in both cases at
    // least one copy is printed.
    choice.copies = std::max(int(current_ && current_->PrintKind == TBiz::CashVoucherPrint ? Sysr().pbizpeld
                                                                                          : Sysr().szamlapld),
                             1);
    return choice;
}

// Shows the print dialog and takes over its answers; false means cancelled and leaves the choice
// as it was. The offered range comes from the document on view, and PrintRun limits it again for
// the others.
bool TGSzamlaForm::AskChoice(QPrinter& printer, TPrintChoice& choice)
{
    TXPrintDialog dialog(printer, this);
    dialog.SetFirstPage(1);
    dialog.SetLastPage(pages_.SelectablePages());
    dialog.SetToPage(pages_.SelectablePages());
    dialog.SetCopies(choice.copies);
    if (!dialog.Execute())
        return false;
    ResetPrinterSettings(printer);
    choice.copies = dialog.Copies();
    // Otherwise from and to keep their defaults, which stand for all pages.
    if (dialog.PageChoice() == TXPrintDialog::SelectedPages) {
        choice.from = dialog.FromPage();
        choice.to = dialog.ToPage();
    }
    choice.defaultTray = dialog.DefaultTray();
    choice.secondTray = dialog.SecondTray();
    choice.firstCopyOnly = dialog.CbCTray->isChecked();
    return true;
}

// Prints the ticked documents graphically. An empty name means the default printer; without ask
// the dialog is skipped and the default choice applies.
void TGSzamlaForm::Print(const QString& printerName, bool ask)
{
    if (!current_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setDocName(JobTitle());
    printer.setPageOrientation(layout_.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Qt falls back to PDF output when there is no printer. A quick print then stops with a
    // message, while the way through the dialog may go on to a file.
    if (!ask && printer.outputFormat() != QPrinter::NativeFormat) {
        PrfStd().Alert(Tr(u"rsNoPrinter=Nincs telepített nyomtató"_qs));
        return;
    }
    TPrintChoice choice = DefaultChoice();
    if (ask && !AskChoice(printer, choice))
        return;
    // The file name has to be known before the painter opens the job.
    if (!AskPdfFile(printer))
        return;
    TPrinterJobs jobs(printer);
    PrintDocuments(jobs, choice);
    if (Sysr().szamlabez)
        close();
}

// Asks for a file when the output is PDF; any other printer passes at once. False means no name
// was given, and the callers then print nothing.
bool TGSzamlaForm::AskPdfFile(QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    int kind = SavePdf;
    const QString file = AskFileName(kind, true);
    if (file.isEmpty())
        return false;
    printer.setOutputFileName(file);
    return true;
}

void TGSzamlaForm::PrintToLinePrinter()
{
    // The same condition under which RenderPage enables the menu command: a document of the
    // ordinary kind.
    if (!current_ || current_->PrintKind != TBiz::NormalPrint)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SelectLinePrinter(printer);
    printer.setDocName(JobTitle());
    TPrintChoice choice = DefaultChoice();
    if (!AskChoice(printer, choice) || !AskPdfFile(printer))
        return;
    PrintLines(printer, choice);
    if (Sysr().szamlabez)
        close();
}

void TGSzamlaForm::LinePrinterSettings()
{
    TGszFontForm settings(LinePrinter, LineFont, this);
    if (ShowModalScripted(&settings) != QDialog::Accepted)
        return;
    // Cut to the sizes of the printer and font arrays in TPlacement, where WritePlacement stores
    // them.
    LinePrinter = settings.PrinterName().left(60);
    LineFont = settings.FontName().left(30);
}

void TGSzamlaForm::ShowFileProperties()
{
    if (!mask_)
        return;
    const QFileInfo file(mask_->Path());
    PrfStd().ShowMsg(Tr(u"rsFileName=Az állomány helye:"_qs) + u"\t\t\t"_qs + file.absoluteFilePath() + u'\n'
                  + Tr(u"rsFileModDate=Az állomány módosításának ideje:"_qs) + u'\t'
                  + file.lastModified().toString(u"yyyy.MM.dd hh:mm:ss"_qs));
}

void TGSzamlaForm::keyPressEvent(QKeyEvent* event)
{
    // The numeric-pad keys reach here when the window's shortcut map has not
    // taken them (a window that is not the active one).
    if (event->modifiers() & Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Plus)
            return ChangeZoom(kZoomStep);
        if (event->key() == Qt::Key_Minus)
            return ChangeZoom(-kZoomStep);
    }
    // Other keys go to the dialog's own handling.
    QDialog::keyPressEvent(event);
}

void TGSzamlaForm::ReadPlacement()
{
    // Set before anything is read, so that it stands when no placement or no font name is stored.
    LineFont = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    TPlacement placement{};
    // Each kind of owner keeps a placement of its own under its object name; WritePlacement has to
    // build the same name.
    const QString name = parent() ? u"NyomtatvForm/"_qs + parent()->objectName() : u"NyomtatvForm"_qs;
    if (!ReadBinaryValue(name, &placement, sizeof placement)) {
        CentreForm(this);
        return;
    }
    setGeometry(placement.left, placement.top, placement.width, placement.height);
    // Used by OpenMask to select the form again once a mask is open.
    lastForm_ = FromCp1250(QByteArrayView(placement.form, 30)).trimmed();
    // A stored zoom outside the range of the zoom commands is brought back into it.
    zoom_ = std::clamp(int(placement.zoom), 20, 200);
    // An empty name keeps the fixed-pitch default. The length is limited to 30 because a larger
    // stored value would read past the array.
    if (placement.fontLength > 0)
        LineFont = FromCp1250(QByteArrayView(placement.font, std::clamp<int>(placement.fontLength, 0, 30)));
    LinePrinter = FromCp1250(QByteArrayView(placement.printer, std::clamp<int>(placement.printerLength, 0, 60)));
}

void TGSzamlaForm::WritePlacement()
{
    TPlacement placement{};
    // For a maximised window these are the bounds it returns to, not those of the full screen.
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.left = bounds.left();
    placement.top = bounds.top();
    placement.width = bounds.width();
    placement.height = bounds.height();
    placement.state = isMaximized() ? 2 : 0;
    // Cut after the conversion, since the array is measured in bytes.
    const QByteArray form = ToCp1250(FormName()).left(30).leftJustified(30, ' ');
    std::memcpy(placement.form, form.constData(), 30);
    placement.zoom = zoom_;
    const QByteArray font = ToCp1250(LineFont).left(30);
    // At most 30, and 60 for the printer, so both lengths fit in a char.
    placement.fontLength = char(font.size());
    std::memcpy(placement.font, font.constData(), size_t(font.size()));
    const QByteArray printer = ToCp1250(LinePrinter).left(60);
    placement.printerLength = char(printer.size());
    std::memcpy(placement.printer, printer.constData(), size_t(printer.size()));
    const QString name = parent() ? u"NyomtatvForm/"_qs + parent()->objectName() : u"NyomtatvForm"_qs;
    WriteBinaryValue(name, &placement, sizeof placement);
}

void TGSzamlaForm::done(int result)
{
    // Every way out (Esc, "&Kilépés", the close box) ends here.
    WritePlacement();
    // Comes last, so the placement is taken while the window is still up and the selected tab
    // gives the form to reopen.
    QDialog::done(result);
}
