/*
 * Lets the user restyle the parts of a printed list on a sample sheet. The selected cell is mapped
 * to a part, ValuesOf finds that part's values in the shared ListPalette(), and the tool bar
 * changes them in place, after which the sample is built anew. The palette in use thus changes
 * before anything is saved: Save writes it to the PALWIN parameter file, and closing with "No"
 * puts back the copy taken at opening. The flag filling_ marks updates made by the code itself, so
 * that their signals are not taken for the user's choices.
 */
#include "app/settings/szinbeal/TSzinBealForm.h"

#include "app/frames/functions/Openers.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/StoredColor.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/params/ParamTable.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/sheetview/TSheetView.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {

// Where the values of a part live in the palette; the data rows have no colours.
struct TElementValues {
    // These point into the palette itself, so writing through them changes it at once. A null
    // pointer means that the part has no such value, and ShowElement disables the matching
    // control.
    QString* FontName = nullptr;
    int* FontSize = nullptr;
    int32_t* FontColor = nullptr;
    int32_t* BackColor = nullptr;
};

TElementValues ValuesOf(TListPalette& p, TListElement element)
{
    const auto band = [](TListBandStyle& b) {
        return TElementValues{&b.FontName, &b.FontSize, &b.FontColor, &b.BackColor};
    };
    switch (element) {
    case TListElement::Head:
        return {&p.HeadFontName, &p.HeadFontSize, &p.HeadFontColor, &p.HeadBackColor};
    case TListElement::Title:
        // The title has its own font but shares the colours of the head: recolouring row 2 of the
        // sample also recolours rows 1 and 3.
        return {&p.TitleFontName, &p.TitleFontSize, &p.HeadFontColor, &p.HeadBackColor};
    case TListElement::Info:
        return band(p.Info);
    case TListElement::ColumnHeader:
        return band(p.ColumnHeader);
    case TListElement::Data:
        return {&p.DefaultFontName, &p.DefaultFontSize, nullptr, nullptr};
    case TListElement::Highlight:
        return band(p.Highlight);
    case TListElement::Total:
        return band(p.Total);
    case TListElement::GrandTotal:
        return band(p.GrandTotal);
    case TListElement::None:
        break;
    }
    // All four pointers are null here, which turns the whole tool bar off.
    return {};
}

void ShowColor(QFrame* shape, int32_t value)
{
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(ColorOfStored(value).name()));
}

QString Line(const QString& key, const QString& value, const QString& comment)
{
    // The size 10 is followed by 34 blanks before the bar. Longer values are not cut but push the
    // bar to the right. IsPaletteKey relies on the key filling exactly the first ParamKeyMax
    // characters.
    return key.leftJustified(ParamKeyMax) + u'=' + value.leftJustified(36) + u'|' + comment;
}

// The keys the window writes; lines of other keys (the user styles) are kept.
bool IsPaletteKey(const QByteArray& line, const QStringList& lines)
{
    const qsizetype equals = line.indexOf('=');
    // Lines without an equals sign count as foreign, so Save keeps them.
    if (equals < 0)
        return false;
    // The line holds raw bytes from the file in the CWI code, while the written lines are still
    // Unicode; it is decoded first so that the two can be compared. Case matters in the
    // comparison.
    const QString key = FromCp1250(TPrfStdFields::CwiToAnsi(line.left(equals))).trimmed();
    for (const QString& written : lines)
        if (written.left(ParamKeyMax).trimmed() == key)
            return true;
    return false;
}

} // namespace

TListElement ListElementAt(int row, int col)
{
    // The rows are those BuildSample writes, and the two must be changed together. Rows 4 and 7
    // are blank and belong to no part.
    switch (row) {
    case 1:
    case 3:
        return TListElement::Head;
    case 2:
        return TListElement::Title;
    case 5:
    case 6:
        return TListElement::Info;
    case 8:
        return TListElement::ColumnHeader;
    case 9:
    case 10:
    case 11:
        return TListElement::Data;
    case 13:
    case 14:
        // Only the third column is highlighted in these rows: cell (13, 3) is Highlight, while
        // (13, 2) is ordinary data.
        return col == 3 ? TListElement::Highlight : TListElement::Data;
    case 12:
        return TListElement::Total;
    case 15:
        return TListElement::GrandTotal;
    default:
        return TListElement::None;
    }
}

QStringList PaletteLines(const TListPalette& p)
{
    // Save uses this list twice: as the text to write and as the set of keys whose old lines it
    // drops. A key added here is therefore also replaced in the file.
    QStringList lines = {
        Line(QStringLiteral("DFontName"), p.DefaultFontName, QStringLiteral("Default Font Name")),
        Line(QStringLiteral("DFontSize"), QString::number(p.DefaultFontSize), QStringLiteral("Default Font Size")),
        Line(QStringLiteral("HFontName"), p.HeadFontName, QStringLiteral("Fejlec Font Name")),
        Line(QStringLiteral("HFontSize"), QString::number(p.HeadFontSize), QStringLiteral("Fejlec Font Size")),
        Line(QStringLiteral("HBFontName"), p.TitleFontName, QStringLiteral("Fejlec nagy Font Name")),
        Line(QStringLiteral("HBFontSize"), QString::number(p.TitleFontSize), QStringLiteral("Fejlec nagy Font Size")),
        Line(QStringLiteral("HFontColor"), QString::number(p.HeadFontColor), QStringLiteral("Fejlec Font szine")),
        Line(QStringLiteral("HBackColor"), QString::number(p.HeadBackColor), QStringLiteral("Fejlec Font hatter szine")),
    };
    // The letter starts the four keys of a band, so 'K' gives KFontName, KFontSize, KFontColor and
    // KBackColor. With the eight lines above this makes 28.
    const std::array<std::tuple<QChar, const TListBandStyle*, QString>, 5> bands = {{
        {u'I', &p.Info, QStringLiteral("Infosor")},
        {u'F', &p.ColumnHeader, QStringLiteral("Fej")},
        {u'O', &p.Total, QStringLiteral("Osszesen")},
        {u'M', &p.GrandTotal, QStringLiteral("Mindosszesen")},
        {u'K', &p.Highlight, QStringLiteral("Kiemelt adat")},
    }};
    for (const auto& [letter, band, name] : bands) {
        lines << Line(letter + QStringLiteral("FontName"), band->FontName, name + QStringLiteral(" Font Name"))
              << Line(letter + QStringLiteral("FontSize"), QString::number(band->FontSize), name + QStringLiteral(" Font Size"))
              << Line(letter + QStringLiteral("FontColor"), QString::number(band->FontColor), name + QStringLiteral(" Font szine"))
              << Line(letter + QStringLiteral("BackColor"), QString::number(band->BackColor),
                      name + QStringLiteral(" Font hatter szine"));
    }
    return lines;
}

// The palette is copied before any control can change it; closeEvent needs this copy to undo the
// edits.
TSzinBealForm::TSzinBealForm(QWidget* owner) : QDialog(owner), opened_(ListPalette())
{
    setObjectName(QStringLiteral("SzinBealForm"));
    setWindowTitle(QStringLiteral("Színek beállítása"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Adatállomány"));
    // book_ is read when the action runs, so the sample printed is the one built last.
    file->addAction(QStringLiteral("&Nyomtatás"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    [this] { PrintF1Book(*book_, this); });
    file->addAction(QStringLiteral("&Mentés"), QKeySequence(Qt::Key_F2), this, &TSzinBealForm::Save);
    // Escape goes through close(), so closeEvent gets to ask about saving.
    file->addAction(QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    NameMenuItems(file, {"MnuNyomtatas", "MnuMentes", "MnuKilepes"});

    AGroupTools = new QWidget(this);
    FontNames = new QComboBox(AGroupTools);
    FontNames->setObjectName(QStringLiteral("FontNames"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontNames->addItems(families);
    // An editable box can show a font name from the palette that is not installed here; a fixed
    // list would ignore it.
    FontNames->setEditable(true);
    FontNames->setInsertPolicy(QComboBox::NoInsert);
    FontSize = new QSpinBox(AGroupTools);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(1, 99);
    BtnBetu = new QPushButton(QStringLiteral("&Betű"), AGroupTools);
    BtnHatter = new QPushButton(QStringLiteral("&Háttér"), AGroupTools);
    ShapeBetu = new QFrame(AGroupTools);
    ShapeHatter = new QFrame(AGroupTools);
    for (QFrame* shape : {ShapeBetu, ShapeHatter})
        shape->setFixedSize(20, 20);
    NameObjects({{AGroupTools, "AGroupTools"}, {BtnBetu, "BtnBetu"}, {BtnHatter, "BtnHatter"}, {ShapeBetu, "ShapeBetu"},
                 {ShapeHatter, "ShapeHatter"}});
    auto* tools = new QHBoxLayout(AGroupTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(FontNames, 1);
    tools->addWidget(FontSize);
    tools->addWidget(BtnBetu);
    tools->addWidget(ShapeBetu);
    tools->addWidget(BtnHatter);
    tools->addWidget(ShapeHatter);
    tools->addStretch();

    TesztView = new TSheetView(this);
    TesztView->setObjectName(QStringLiteral("TesztBook"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(AGroupTools);
    layout->addWidget(TesztView, 1);
    resize(760, 480);

    // Filling the tool bar from a part writes nothing back: only the user's choices count.
    connect(FontNames, &QComboBox::textActivated, this, &TSzinBealForm::FontChosen);
    // Unlike textActivated, valueChanged also fires when the code sets the value, so FontChosen
    // has to check filling_.
    connect(FontSize, &QSpinBox::valueChanged, this, &TSzinBealForm::FontChosen);
    connect(BtnBetu, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    connect(BtnHatter, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    connect(TesztView, &TSheetView::ActiveCellChanged, this, [this](int row, int col) {
        if (!filling_)
            SelectCell(row, col);
    });
    // The book must exist first, as SelectCell compares its active cell with the one asked for.
    BuildSample();
    SelectCell(1, 1);
    if (!LoadFormPlacement(this))
        CentreForm(this);
}

TSzinBealForm::~TSzinBealForm()
{
    SaveFormPlacement(this);
    // The sample view reads its book as it goes; the book is a member and
    // goes before the child widgets would.
    delete TesztView;
}

void TSzinBealForm::BuildSample()
{
    filling_ = true;
    auto book = std::make_unique<TF1Book6>();
    // The report writer's widths (characters times 107) are twips.
    book->SetColWidthUnits(1);
    {
        // The widths make four columns of 1070, 2140, 2140 and 1070 twips. The writer refers to
        // the book and ends with this block, before the book is handed on.
        TF1Pri pri(*book, nullptr, QStringLiteral("10,20,20,10"), false);
        pri.WritePageHeader(QStringLiteral("Fejléc"), QStringLiteral("SZINBEAL"));
        pri.WriteRow(1, QStringLiteral("Info 1:|Elsõ információs sor"), QStringLiteral("ll"));
        pri.NewLine();
        pri.WriteRow(1, QStringLiteral("Info 2:|Második információs sor"), QStringLiteral("ll"));
        // The numbers are first column, column count, first row and row count: here columns 1 to 4
        // of rows 5 and 6. The rows are absolute, so one more NewLine above shifts the text but
        // not the styles, here and in the calls below.
        pri.StyleInfoRows(1, 4, 5, 2);
        pri.NewLine();
        pri.NewLine();
        pri.WriteRow(1, QStringLiteral("Fej1|Fej2|Fej3|Fej4"), QStringLiteral("cccc"));
        pri.StyleColumnHeader(1, 4, 8, 1);
        for (const char* row : {"Adat1|Adat1|Adat1|10 000", "Adat2|Adat2|Adat2|20 000", "Adat3|Adat3|Adat3|30 000"}) {
            pri.NewLine();
            pri.WriteRow(1, QString::fromUtf8(row), QStringLiteral("lllr"));
        }
        pri.NewLine();
        pri.WriteRow(1, QStringLiteral("Összesen:| | |60 000"), QStringLiteral("lllr"));
        pri.StyleTotalRow(1, 4, 12, 1);
        for (const char* row : {"Adat4|Adat4|Kiemelt adat4|40 000", "Adat5|Adat5|Kiemelt adat5|50 000"}) {
            pri.NewLine();
            pri.WriteRow(1, QString::fromUtf8(row), QStringLiteral("lllr"));
        }
        // Column 3 of rows 13 and 14, the same cells for which ListElementAt answers Highlight.
        pri.StyleHighlight(3, 1, 13, 2, false);
        pri.NewLine();
        // The amounts add up: 60 000 from the total row, plus 40 000 and 50 000. The blank fields
        // keep the sum in the fourth column.
        pri.WriteRow(1, QStringLiteral("Mindösszesen:| | |150 000"), QStringLiteral("lllr"));
        pri.StyleGrandTotalRow(1, 4, 15, 1);
    }
    // A new book knows nothing of the old selection; restoring it keeps the edited part selected
    // after each change.
    book->SetSelection(row_, col_, row_, col_);
    book->SetActiveCell(row_, col_);
    book->SetModified(false);
    // The view gets the new book before the next line destroys the old one, so it is not left
    // pointing at a freed book.
    TesztView->SetBook(book.get());
    book_ = std::move(book);
    filling_ = false;
}

void TSzinBealForm::SelectCell(int row, int col)
{
    row_ = row;
    col_ = col;
    element_ = ListElementAt(row, col);
    // When the view reported the move, the book normally stands there already; otherwise it is
    // moved under filling_, so that the view's signal does not call this method again.
    if (book_->Row() != row || book_->Col() != col) {
        filling_ = true;
        book_->SetSelection(row, col, row, col);
        book_->SetActiveCell(row, col);
        filling_ = false;
    }
    ShowElement();
}

void TSzinBealForm::ShowElement()
{
    const TElementValues values = ValuesOf(ListPalette(), element_);
    filling_ = true;
    AGroupTools->setEnabled(values.FontName != nullptr);
    if (values.FontName) {
        FontNames->setCurrentText(*values.FontName);
        FontSize->setValue(*values.FontSize);
    }
    BtnBetu->setEnabled(values.FontColor != nullptr);
    BtnHatter->setEnabled(values.BackColor != nullptr);
    // For a part without colours the squares get the fixed values 0 and 0xFFFFFF; the palette is
    // not touched.
    ShowColor(ShapeBetu, values.FontColor ? *values.FontColor : 0);
    ShowColor(ShapeHatter, values.BackColor ? *values.BackColor : 0xFFFFFF);
    filling_ = false;
}

// Either control stores both name and size. The name is cut to 35 characters, one less than the
// value field of Line, so a blank remains before the bar.
void TSzinBealForm::FontChosen()
{
    const TElementValues values = ValuesOf(ListPalette(), element_);
    if (filling_ || !values.FontName)
        return;
    *values.FontName = FontNames->currentText().trimmed().left(35);
    *values.FontSize = FontSize->value();
    Changed();
}

void TSzinBealForm::ChooseColor(bool background)
{
    const TElementValues values = ValuesOf(ListPalette(), element_);
    int32_t* target = background ? values.BackColor : values.FontColor;
    if (!target)
        return;
    const QColor chosen = QColorDialog::getColor(ColorOfStored(*target), this);
    // Cancelling the dialog returns an invalid colour, and the palette stays as it was.
    if (!chosen.isValid())
        return;
    if (background)
        SetBackColor(StoredColorOf(chosen));
    else
        SetFontColor(StoredColorOf(chosen));
}

void TSzinBealForm::SetFontColor(int32_t color)
{
    // The colour is expected in the stored form, as StoredColorOf gives it. Parts without a font
    // colour ignore the call.
    if (int32_t* target = ValuesOf(ListPalette(), element_).FontColor) {
        *target = color;
        Changed();
    }
}

void TSzinBealForm::SetBackColor(int32_t color)
{
    if (int32_t* target = ValuesOf(ListPalette(), element_).BackColor) {
        *target = color;
        Changed();
    }
}

void TSzinBealForm::Changed()
{
    // The styles are applied while the book is written, so a changed palette shows only in a newly
    // built sample.
    BuildSample();
    ShowElement();
}

bool TSzinBealForm::Save()
{
    const QString path = ParamFileName(PrgIni().ProgramDir, QStringLiteral("PALWIN"));
    const QStringList lines = PaletteLines(ListPalette());
    // The new contents are put together in memory, palette lines first and then the foreign lines
    // of the old file, which must be read before it is replaced. If there is no old file, only the
    // palette lines are written.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += TPrfStdFields::AnsiToCwi(ToCp1250(line)) + "\r\n";
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        for (QByteArray line : old.readAll().split('\n')) {
            // Splitting at '\n' leaves the '\r' on each line; it is removed here because "\r\n" is
            // added again below. Foreign lines are copied as raw bytes, without any conversion.
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.trimmed().isEmpty() && !IsPaletteKey(line, lines))
                bytes += line + "\r\n";
        }
    }
    // The old contents are replaced only at commit(), so a failed open or a short write leaves
    // them in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                       path + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
        return false;
    }
    LoadListPalette();
    // From now on "No" at closing returns to this saved state, not to the palette found at
    // opening.
    opened_ = ListPalette();
    return true;
}

void TSzinBealForm::closeEvent(QCloseEvent* event)
{
    const int answer = PrfStd().MessageBox(QStringLiteral("Elmenti a változtatásokat?"), mtConfirmation,
                                           mbYes | mbNo | mbCancel, 0);
    // A failed save also keeps the window open, so the edits are not lost and can be saved again.
    if (answer == mrCancel || (answer == mrYes && !Save())) {
        event->ignore();
        return;
    }
    if (answer == mrNo) {
        // Back to the palette the window found, then to the file: a key the
        // file lacks would otherwise keep the unsaved value.
        ListPalette() = opened_;
        LoadListPalette();
    }
    QDialog::closeEvent(event);
}

void RegisterSzinBealFunction()
{
    // Without an owner the window gets no parent; in both cases it frees itself on closing.
    RegisterFunctionFactory(QStringLiteral("SZINBEAL"), [](QWidget* owner) -> QWidget* {
        return new TSzinBealForm(owner ? owner->window() : nullptr);
    });
}
