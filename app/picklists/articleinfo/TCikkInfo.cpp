/*
 * Shows the articles in an owner-data list, loaded by a TCikkInfoThread, and hands back the chosen
 * article's code. Load opens the two tables and starts the loader; GetFirst, GetCikkNext and
 * LoadArticle step through the articles and append rows to the list's data, which ShowLoadedRows
 * then makes visible. columnCodes_ ties each column to a three-byte code, so sort choices can name
 * columns whatever the layout file adds. The layout must be read before the form and columns are
 * built, and the columns must exist before loading starts.
 */
#include "app/picklists/articleinfo/TCikkInfo.h"

#include "app/picklists/articleinfo/TCikkInfoThread.h"
#include "base/containers/TXDialog.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace {

using engine::op::kGetFirst;
using engine::op::kGetGreaterOrEqual;
using engine::op::kGetNext;

constexpr int CodeLength = 8;
constexpr int CodeWidth = 80;
constexpr int NameWidth = 250;

QString CikkInfoText(const char* bytes, int length)
{
    return TPrfStd::FromDbText(QByteArrayView(bytes, length)).trimmed();
}

}  // namespace

TCikkInfo::TCikkInfo(const TCikkInfoOwner& owner) : QDialog(owner.Window), owner_(owner)
{
    layout_ = ReadCikkListLayout(PrgIni().DataDir);
    BuildForm();
    AddColumns();
    SortIO->setCurrentIndex(layout_.Sorts.isEmpty() ? -1 : 0);
    BtnKeres->setEnabled(false);
    // Comes last, since the rows are put together from fieldColumns_ and the layout that the steps
    // above prepare.
    if (owner_.LoadInBackground)
        Load();
}

TCikkInfo::~TCikkInfo()
{
    // The owner is going away: its button may be gone already.
    if (loader_)
        loader_->Abandon();
}

void TCikkInfo::BuildForm()
{
    setObjectName(QStringLiteral("CikkInfo"));
    setWindowTitle(QStringLiteral("Cikkinformáció"));
    resize(720, 480);
    auto* layout = new QVBoxLayout(this);

    auto* sortRow = new QHBoxLayout;
    auto* sortLabel = new QLabel(QStringLiteral("Sorrend:"), this);
    SortIO = new QComboBox(this);
    SortIO->setObjectName(QStringLiteral("SortIO"));
    SortIO->setMaxVisibleItems(4);
    for (const TCikkListSort& sort : layout_.Sorts)
        SortIO->addItem(sort.Caption);
    sortLabel->setBuddy(SortIO);
    sortRow->addWidget(sortLabel);
    sortRow->addWidget(SortIO, 1);
    layout->addLayout(sortRow);

    LV = new TXListView(this);
    LV->setObjectName(QStringLiteral("LV"));
    // The rows are kept in DataList, and the view shows as many as SetItemCount was told;
    // appending a row does not show it yet.
    LV->SetOwnerData(true);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    // A header click chooses the search column here, never the view's own sort.
    disconnect(LV->header(), &QHeaderView::sectionClicked, LV, nullptr);
    connect(LV->header(), &QHeaderView::sectionClicked, this, &TCikkInfo::LVColumnClick);
    layout->addWidget(LV, 1);

    auto* buttons = new QHBoxLayout;
    BtnKeres = new TBtnKeres(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch(1);
    for (QWidget* button : std::initializer_list<QWidget*>{BtnKeres, BtnRendben, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    XDialog = new TXDialog(this);
    XDialog->FormCaption = QStringLiteral("Keresés");
    XDialog->Caption = QStringLiteral("Keresett szó");
    XDialog->MaxLength = 50;

    connect(SortIO, &QComboBox::currentIndexChanged, this, &TCikkInfo::SetListaSort);
    connect(BtnKeres, &QAbstractButton::clicked, this, &TCikkInfo::BtnKeresClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TCikkInfo::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TCikkInfo::reject);
}

void TCikkInfo::AddColumns()
{
    LV->AddColumn(QStringLiteral("Kód"), CodeWidth);
    LV->AddColumn(QStringLiteral("Megnevezés"), NameWidth);
    // The index in this list is the column number. With supplier columns the user's fields begin
    // at column 4, without them at 2.
    columnCodes_ = {"@00", "@01"};
    if (layout_.SupplierColumns) {
        LV->AddColumn(layout_.SupplierCaption1, layout_.SupplierWidth1);
        LV->AddColumn(layout_.SupplierCaption2, layout_.SupplierWidth2);
        columnCodes_ << "@02" << "@03";
    }
    // Leaves fieldColumns_ empty, so LoadArticle never reaches for the absent extension.
    if (owner_.Extension == nullptr)
        return;
    for (const QByteArray& code : layout_.FieldCodes) {
        // An unknown code answers no caption and width 0.
        LV->AddColumn(owner_.Extension->GetFieldCaptionByCode(code),
                      owner_.Extension->GetFieldDisplayWidth(code));
        columnCodes_ << code;
        fieldColumns_ << code;
    }
}

int TCikkInfo::ColumnOfCode(const QByteArray& code) const
{
    // The code is brought to three bytes to match the stored ones. The result is -1 for a column
    // not shown, such as "@02" without supplier columns.
    return static_cast<int>(columnCodes_.indexOf(code.leftJustified(3, ' ', true)));
}

// --- loading ---

void TCikkInfo::Load()
{
    // loader_ stays set after the work is done, so the list is loaded at most once per window.
    if (loader_)
        return;
    // Opened first: a file that cannot be opened raises and leaves the
    // owner's button usable.
    auto files = std::make_unique<TTopMan>();
    files->OpenMode = engine::openmode::kReadOnly;
    ctorzs_ = files->Ctorzs();
    files->OpenMode = engine::openmode::kReadOnly;
    szalit_ = files->Szalit();
    // Kept only when both tables are open. Moving the pointer does not move the manager itself.
    files_ = std::move(files);
    if (owner_.ListButton)
        owner_.ListButton->setEnabled(false);
    loader_ = std::make_unique<TCikkInfoThread>(*this, [this](bool terminated) { ThreadDone(terminated); });
    loader_->Start();
}

bool TCikkInfo::Loading() const
{
    return loader_ && loader_->Running();
}

void TCikkInfo::TerminateLoading()
{
    if (loader_)
        loader_->Terminate();
}

bool TCikkInfo::GetFirst()
{
    // The length is set before each read because a Btrieve call returns the length it read in the
    // same field.
    ctorzs_->DataLen = sizeof cikk_;
    std::memset(cikkKey_, 0, sizeof cikkKey_);
    return ctorzs_->btrv(kGetFirst, &cikk_, 0, cikkKey_) && ctorzs_->Status == 0;
}

bool TCikkInfo::GetCikkNext()
{
    // Goes on from the position and key buffer that the previous article read left, so GetFirst
    // must have come before.
    ctorzs_->DataLen = sizeof cikk_;
    return ctorzs_->btrv(kGetNext, &cikk_, 0, cikkKey_) && ctorzs_->Status == 0;
}

void TCikkInfo::LoadArticle()
{
    // Unless Sysr().statusz is set, articles whose stat is not 1 get no row.
    if (!Sysr().statusz && cikk_.stat != 1)
        return;
    code_ = CikkInfoText(cikk_.ckod, CodeLength);
    name_ = CikkInfoText(cikk_.cnev, sizeof cikk_.cnev);
    // One extension read serves every row of the article.
    fieldTexts_.clear();
    for (const QByteArray& code : fieldColumns_)
        fieldTexts_ << owner_.Extension->GetFieldTextByCode(cikk_.ckod, code).trimmed();
    // LoadItem1 adds one row in any case. With supplier columns an article with three supplier
    // lines takes three rows, the further two from the loop below; one without lines takes a
    // single row.
    const bool hasLine = LoadItem1();
    if (!layout_.SupplierColumns || !hasLine)
        return;
    while (GetSzalitNext())
        LoadItem2();
}

// The article's first row: with its main supplier line, else its first
// other line, else empty supplier columns. True when a line was read.
bool TCikkInfo::LoadItem1()
{
    if (!layout_.SupplierColumns) {
        AddRow({}, {});
        return false;
    }
    // The code followed by zeros lies before the article's supplier lines, so greater-or-equal
    // finds the first of them. For an article without lines it finds another article's record,
    // which the comparison of cikk turns down.
    std::memset(szalitKey_, 0, sizeof szalitKey_);
    std::memcpy(szalitKey_, cikk_.ckod, CodeLength);
    szalit_->DataLen = sizeof szalitRec_;
    const bool read = szalit_->btrv(kGetGreaterOrEqual, &szalitRec_, 0, szalitKey_) && szalit_->Status == 0
        && std::memcmp(szalitRec_.cikk, cikk_.ckod, CodeLength) == 0;
    if (read)
        AddRow(CikkInfoText(szalitRec_.szkod, sizeof szalitRec_.szkod), CikkInfoText(szalitRec_.sznev, sizeof szalitRec_.sznev));
    else
        AddRow({}, {});
    return read;
}

bool TCikkInfo::GetSzalitNext()
{
    szalit_->DataLen = sizeof szalitRec_;
    // The first record of another article ends the loop. The read continues from where LoadItem1
    // left the table.
    return szalit_->btrv(kGetNext, &szalitRec_, 0, szalitKey_) && szalit_->Status == 0
        && std::memcmp(szalitRec_.cikk, cikk_.ckod, CodeLength) == 0;
}

void TCikkInfo::LoadItem2()
{
    AddRow(CikkInfoText(szalitRec_.szkod, sizeof szalitRec_.szkod), CikkInfoText(szalitRec_.sznev, sizeof szalitRec_.sznev));
}

void TCikkInfo::AddRow(const QString& supplierCode, const QString& supplierName)
{
    // The order must be that of AddColumns: name, supplier columns, fields. The code is the item's
    // own text and stands in column 0.
    QStringList texts{name_};
    if (layout_.SupplierColumns)
        texts << supplierCode << supplierName;
    texts << fieldTexts_;
    LV->DataList().append(TXListDataItem{code_, TXListView::JoinSubItems(texts)});
}

void TCikkInfo::ShowLoadedRows()
{
    // Without new rows the view is left alone, which spares the user a reset of the list.
    if (LV->ItemCount() == LV->DataList().size())
        return;
    // The view starts afresh with the new count; a row the user chose while
    // the list loads stays chosen.
    const int selected = SelectedRow();
    LV->SetItemCount(static_cast<int>(LV->DataList().size()));
    if (selected >= 0)
        LV->SetItemIndex(selected);
}

void TCikkInfo::ThreadDone(bool terminated)
{
    // The button comes back only after a load that ran to its end. The rows read so far are shown
    // and sorted in both cases.
    if (!terminated && owner_.ListButton)
        owner_.ListButton->setEnabled(true);
    ShowLoadedRows();
    SortByCode();
}

// --- sorting and searching ---

void TCikkInfo::SortByCode()
{
    LV->SortByColumns({{0, CodeLength}});
}

void TCikkInfo::SetListaSort()
{
    // The combo box was filled from layout_.Sorts in order, so its index is also the index there.
    // The test for -1 must come first, as it guards the access.
    const int choice = SortIO->currentIndex();
    if (choice < 0 || layout_.Sorts[choice].Codes.isEmpty()) {
        SortByCode();
        return;
    }
    const QByteArray& codes = layout_.Sorts[choice].Codes;
    QList<std::pair<int, int>> keys;
    // "SZN@00" is taken three bytes at a time: first "SZN", then "@00", which is column 0. The
    // keys keep this order, and a code without a column is left out.
    for (qsizetype at = 0; at < codes.size(); at += 3) {
        const QByteArray code = codes.mid(at, 3).leftJustified(3, ' ');
        const int column = ColumnOfCode(code);
        if (column < 0)
            continue;
        // The built-in "@" columns have no field length in the extension and pass 0.
        const int length = code.startsWith('@') || owner_.Extension == nullptr
            ? 0 : owner_.Extension->GetFieldLength(code);
        keys.append({column, length});
    }
    LV->SortByColumns(keys);
}

int TCikkInfo::StandardChoice() const
{
    // The first choice with empty codes is the standard one; -1 leaves the combo box without a
    // selection.
    for (int i = 0; i < layout_.Sorts.size(); ++i)
        if (layout_.Sorts[i].Codes.isEmpty())
            return i;
    return -1;
}

void TCikkInfo::LVColumnClick(int column)
{
    {
        // Blocked so that the changed index does not run SetListaSort; the sort follows once,
        // below.
        const QSignalBlocker blocker(SortIO);
        SortIO->setCurrentIndex(StandardChoice());
    }
    SortByCode();
    // The code column cannot be searched, so a click on it turns the button off and leaves
    // searchColumn_ alone. The button therefore works only after another column was chosen.
    BtnKeres->setEnabled(column != 0);
    if (column != 0)
        searchColumn_ = column;
}

void TCikkInfo::BtnKeresClick()
{
    if (!XDialog->Execute())
        return;
    SearchFor(XDialog->Text);
    BtnRendben->setFocus();
}

void TCikkInfo::SearchFor(const QString& word)
{
    const int count = LV->ItemCount();
    if (count == 0)
        return;
    // Compared as Windows-1250 bytes, so upper and lower case differ. The first row, in the order
    // shown, whose text is not less than the word is taken: with "Alma", "Csavar", "Dugó" the word
    // "B" finds "Csavar". If there is none, the last row stays the result.
    const QByteArray wanted = ToCp1250(word);
    int found = count - 1;
    for (int row = 0; row < count; ++row) {
        if (ToCp1250(LV->ItemText(row, searchColumn_)) >= wanted) {
            found = row;
            break;
        }
    }
    LV->SetItemIndex(found);
    LV->scrollTo(LV->currentIndex());
}

int TCikkInfo::SelectedRow() const
{
    const int row = LV->ItemIndex();
    // A current row that is not selected does not count as a choice.
    return row >= 0 && LV->selectionModel()->isRowSelected(row, {}) ? row : -1;
}

void TCikkInfo::BtnRendbenClick()
{
    const int row = SelectedRow();
    // The result always has 8 bytes: a short code is padded with blanks, and OK without a selected
    // row gives zero bytes, the same as a cancel. It is set before accept, so it is ready when the
    // dialog ends.
    chosenCode_ = row < 0 ? QByteArray(CodeLength, '\0')
                          : TPrfStd::ToDbText(LV->ItemText(row, 0)).leftJustified(CodeLength, ' ', true);
    accept();
}

void TCikkInfo::reject()
{
    // QDialog also comes here on Escape and when the window is closed, so those leave no code
    // behind either.
    chosenCode_ = QByteArray(CodeLength, '\0');
    QDialog::reject();
}

void TCikkInfo::showEvent(QShowEvent* event)
{
    // Reset at each showing, so a code chosen earlier cannot pass for a new choice.
    chosenCode_ = QByteArray(CodeLength, '\0');
    CenterOn(this, parentWidget());
    QDialog::showEvent(event);
}
