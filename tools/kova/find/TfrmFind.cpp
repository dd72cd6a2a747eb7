/*
 * Runs a keyword search from a typed expression and shows the hits in a sortable table from which
 * an event can be opened or edited. F10, the button and Enter in the input fields trigger aFind_,
 * which leads through RunSearch to Search; Search puts the hits into the model and the text into
 * the recent list. Model resets, selection changes and text edits end in UpdateActions, which
 * enables the commands. Rows reach the service object as ReportIDs read from the model, so the
 * view and the model must agree on row numbers. The recent texts are read in the constructor and
 * written back in the destructor.
 */
#include "tools/kova/find/TfrmFind.h"

#include "base/containers/ButtonRow.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaTreeRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaTextRoutines.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::find {

using kova::common::TResultData;

namespace {

const QString FindListValue = QStringLiteral("FindFormList");
// Separates the texts within the one stored string; the constructor splits by it and the
// destructor joins with it, so both must use the same value.
const QString FindListBreak = QStringLiteral("\r\n");
const QString SearchingText = QStringLiteral("Keresés...");
const QString UnbalancedText = QStringLiteral("Hibás zárójelezés a keresendő kifejezésben");

bool IsEnter(const QKeyEvent& key)
{
    // Only without modifiers: Shift+Enter or Ctrl+Enter goes on to the widget's own handling.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && key.modifiers() == Qt::NoModifier;
}

// Typing jumps to the next hit whose subject begins with the typed text,
// whichever column was clicked last.
class TResultView final : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString& search) override
    {
        // The base class searches in the column of the current index, so the current index moves
        // to column 0 first. NoUpdate leaves the selection as it is during that move.
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.column() != 0)
            selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        QTableView::keyboardSearch(search);
    }
};

void ShowError(const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
}

}  // namespace

void TResultListModel::SetHits(std::vector<TResultData> hits)
{
    // The reset makes the view drop its selection and current index. Row numbers taken before it
    // must not be used afterwards.
    beginResetModel();
    hits_ = std::move(hits);
    endResetModel();
}

// Reorders hits_ itself rather than a proxy, so a view row stays a direct index into Hits(). The
// column goes into the shared ResultSortColumn before the sort, because CompareResultRows gets
// only the two rows. SetHits does not sort, so new hits stand in the order they were passed in.
void TResultListModel::SortByColumn(int column)
{
    beginResetModel();
    common::ResultSortColumn = column;
    // Stable, so rows that compare equal keep the order they had before this click.
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const TResultData& a, const TResultData& b) { return common::CompareResultRows(a, b) < 0; });
    endResetModel();
}

int TResultListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(hits_.size());
}

int TResultListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant TResultListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(hits_.size()))
        return {};
    const TResultData& hit = hits_[size_t(index.row())];
    // The column numbers here, the captions in headerData and the 6 in columnCount belong
    // together; a new column needs all three changed.
    switch (index.column()) {
    case 0: return hit.Subject;
    case 1: return hit.ProjectName;
    case 2: return hit.OwnerName;
    case 3: return hit.AssignName;
    case 4: return hit.CreatedText;
    case 5: return common::ReportStatusText(hit.Status);
    default: return {};
    }
}

QVariant TResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{QStringLiteral("Tárgy"),      QStringLiteral("Projekt"),
                                      QStringLiteral("Tulajdonos "), QStringLiteral("Felelős"),
                                      QStringLiteral("Létrehozva"), QStringLiteral("Állapot")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions[section];
}

TfrmFind::TfrmFind(common::TKovaCom& com, QWidget* owner) : QWidget(owner, Qt::Window), com_(com)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Keresés"));

    cbText_ = new QComboBox(this);
    cbText_->setObjectName(QStringLiteral("cbText"));
    cbText_->setEditable(true);
    // No completion, so the typed text is not extended by a recent one. With NoInsert the combo
    // box adds nothing on Enter either; Search alone decides what enters the list.
    cbText_->setCompleter(nullptr);
    cbText_->setInsertPolicy(QComboBox::NoInsert);
    cbText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* textLabel = new QLabel(QStringLiteral("&Szöveg:"), this);
    textLabel->setBuddy(cbText_);

    aFind_ = new QAction(QStringLiteral("&Keresés"), this);
    aFind_->setObjectName(QStringLiteral("aFind"));
    aFind_->setShortcut(Qt::Key_F10);
    aFind_->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut works only for an action that belongs to a widget of that window, hence
    // addAction although the button triggers the same action.
    addAction(aFind_);
    auto* btnFind = new QPushButton(aFind_->text(), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    connect(btnFind, &QPushButton::clicked, aFind_, &QAction::trigger);
    // The button is not tied to the action by Qt, so its enabled state is copied whenever the
    // action changes.
    connect(aFind_, &QAction::changed, btnFind, [this, btnFind] { btnFind->setEnabled(aFind_->isEnabled()); });

    rbActive_ = new QRadioButton(QStringLiteral("&Aktív eseményekben"), this);
    rbActive_->setObjectName(QStringLiteral("rbActive"));
    rbAll_ = new QRadioButton(QStringLiteral("&Minden eseményben"), this);
    rbAll_->setObjectName(QStringLiteral("rbAll"));
    // The two radio buttons exclude each other because they share a parent. Search reads only
    // rbActive_, so this one stands for its false state.
    rbAll_->setChecked(true);
    chkWholeWord_ = new QCheckBox(QStringLiteral("&Teljes szó"), this);
    chkWholeWord_->setObjectName(QStringLiteral("chkWholeWord"));
    llKeywords_ = new TLinkLabel(QStringLiteral("K&ulcsszavak"), this);
    llKeywords_->setObjectName(QStringLiteral("llKeywords"));
    // The link paints its caption without the accelerator's "&": room for the whole word.
    llKeywords_->setMinimumWidth(llKeywords_->fontMetrics().horizontalAdvance(QStringLiteral("Kulcsszavak")) + 8);
    // Queued, so the click ends before the keyword window opens.
    llKeywords_->OnClick = [this](TLinkLabel*) {
        QMetaObject::invokeMethod(this, [this] { com_.ShowKeywords(); }, Qt::QueuedConnection);
    };

    model_ = new TResultListModel(this);
    lvResults_ = new TResultView(this);
    lvResults_->setObjectName(QStringLiteral("lvResults"));
    lvResults_->setModel(model_);
    lvResults_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvResults_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvResults_->verticalHeader()->hide();
    lvResults_->setWordWrap(false);
    lvResults_->setColumnWidth(0, 220);
    lvResults_->setColumnWidth(4, 130);
    lvResults_->horizontalHeader()->setStretchLastSection(true);
    lvResults_->horizontalHeader()->setSectionsClickable(true);
    lvResults_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter in the list opens the selected event; see eventFilter.
    lvResults_->installEventFilter(this);

    pmResults_ = new QMenu(this);
    pmResults_->setObjectName(QStringLiteral("pmResults"));
    aOpen_ = pmResults_->addAction(QStringLiteral("Megnyitás"));
    aOpen_->setObjectName(QStringLiteral("aOpen"));
    pmResults_->setDefaultAction(aOpen_);
    aModify_ = pmResults_->addAction(QStringLiteral("Módosítás..."));
    aModify_->setObjectName(QStringLiteral("aModify"));
    aModify_->setShortcut(Qt::Key_F2);
    // F2 works only while the hit list has the focus, which is why the action is added to the list
    // as well as to the menu.
    aModify_->setShortcutContext(Qt::WidgetShortcut);
    lvResults_->addAction(aModify_);

    aClose_ = new QAction(QStringLiteral("&Kilépés"), this);
    aClose_->setObjectName(QStringLiteral("aClose"));
    aClose_->setShortcut(Qt::Key_Escape);
    aClose_->setShortcutContext(Qt::WindowShortcut);
    addAction(aClose_);
    auto* btnClose = new QPushButton(aClose_->text(), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, aClose_, &QAction::trigger);

    auto* top = new QGridLayout;
    top->addWidget(textLabel, 0, 0);
    top->addWidget(cbText_, 0, 1);
    top->addWidget(btnFind, 0, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(rbActive_);
    options->addWidget(rbAll_);
    options->addWidget(chkWholeWord_);
    options->addStretch();
    top->addLayout(options, 1, 1);
    top->addWidget(llKeywords_, 1, 2, Qt::AlignRight);
    auto* bottom = RightButtonRow({btnClose});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvResults_, 1);
    layout->addLayout(bottom);

    // The combo box too: the keyboard's Enter reaches it first, and it hands
    // the key to its line edit past the line edit's filters.
    for (QWidget* enterRuns :
         std::initializer_list<QWidget*>{cbText_, cbText_->lineEdit(), rbActive_, rbAll_, chkWholeWord_})
        enterRuns->installEventFilter(this);
    // Connected after the widgets, model and actions exist, because filling the combo box below
    // can already call UpdateActions, which uses them.
    connect(cbText_, &QComboBox::editTextChanged, this, &TfrmFind::UpdateActions);
    connect(aFind_, &QAction::triggered, this, &TfrmFind::RunSearch);
    connect(aOpen_, &QAction::triggered, this, &TfrmFind::OpenSelected);
    connect(aModify_, &QAction::triggered, this, &TfrmFind::ModifySelected);
    connect(aClose_, &QAction::triggered, this, &QWidget::close);
    connect(lvResults_, &QTableView::doubleClicked, this, &TfrmFind::OpenSelected);
    // The position comes in viewport coordinates, so it is mapped from the viewport and not from
    // the table, whose header would shift it.
    connect(lvResults_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmResults_->popup(lvResults_->viewport()->mapToGlobal(at)); });
    connect(lvResults_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmFind::SortBy);
    connect(lvResults_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmFind::UpdateActions);
    // Needed beside selectionChanged: a selection model cleared by a model reset does not emit
    // that signal, and Open and Modify would stay enabled with no row.
    connect(model_, &QAbstractItemModel::modelReset, this, &TfrmFind::UpdateActions);

    helpers::LoadKovaPlacement(this);
    const QString history = helpers::KovaRegistry().ReadString(FindListValue).value_or(QString());
    // A missing or empty value gives no items. The newest texts stand first, so cutting a longer
    // list to HistoryLength drops the oldest.
    QStringList texts = history.split(FindListBreak, Qt::SkipEmptyParts);
    if (texts.size() > HistoryLength)
        texts.resize(HistoryLength);
    cbText_->addItems(texts);
    // Adding items to an empty combo box makes the first one current and shows its text; the field
    // is cleared so that the window starts without an expression.
    cbText_->setEditText(QString());
    UpdateActions();
}

TfrmFind::~TfrmFind()
{
    // An exception leaving a destructor would end the program.
    try {
        QStringList texts;
        for (int item = 0; item < cbText_->count(); ++item)
            texts.append(cbText_->itemText(item));
        helpers::KovaRegistry().WriteString(FindListValue, texts.join(FindListBreak));
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // The window goes with the program; a store that cannot be written
        // loses only the recent texts.
    }
}

// Serves a hidden window as well as one behind others. The old text is selected, so typing
// replaces it.
void TfrmFind::ShowWithFocus()
{
    show();
    raise();
    activateWindow();
    cbText_->setFocus();
    cbText_->lineEdit()->selectAll();
}

void TfrmFind::Search()
{
    // Kept in a local because the changes to the list below can alter the edit text.
    const QString text = cbText_->currentText();
    // For example "(alma" has one opening and no closing parenthesis, so it raises here, before
    // the working window appears.
    if (helpers::CountSubstrings(QStringLiteral("("), text) != helpers::CountSubstrings(QStringLiteral(")"), text))
        throw Exception(UnbalancedText);
    {
        // The block ends the working window's life before the focus moves to the list. When the
        // search throws, it is destroyed before RunSearch shows the error.
        helpers::TKovaWorking working(SearchingText);
        model_->SetHits(common::TKovaKeywordSearch(com_.DM(), com_.Caches())
                            .KeywordSearch(text, rbActive_->isChecked(), chkWholeWord_->isChecked()));
    }
    // Without hits the focus stays where it was, so the expression can be corrected at once.
    if (model_->rowCount() > 0) {
        lvResults_->setFocus();
        lvResults_->selectRow(0);
        lvResults_->setCurrentIndex(model_->index(0, 0));
    }
    // Reached only when the search did not throw, also with zero hits. The comparison is exact, so
    // "Alma" and "alma" are two entries; a text already listed keeps its place. With ten entries a
    // new one goes in at index 0 and the one pushed to index 10 is removed.
    if (cbText_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        cbText_->insertItem(0, text);
        while (cbText_->count() > HistoryLength)
            cbText_->removeItem(cbText_->count() - 1);
        // Inserting and removing items can change the current item and with it the edit text, so
        // the searched text is put back.
        cbText_->setEditText(text);
    }
}

// The slot behind aFind_: it turns the exceptions of Search into a message box, as they must not
// pass through Qt's event handling. Direct callers of Search get them unchanged.
void TfrmFind::RunSearch()
{
    if (cbText_->currentText().isEmpty())
        return;
    try {
        Search();
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TfrmFind::UpdateActions()
{
    aFind_->setEnabled(!cbText_->currentText().isEmpty());
    const bool row = SelectedRow() >= 0;
    aOpen_->setEnabled(row);
    aModify_->setEnabled(row);
}

// Gives a row that is valid in Hits(), or -1. The check against rowCount covers a selection that
// still names a row of the earlier, longer list.
int TfrmFind::SelectedRow() const
{
    const QModelIndexList rows = lvResults_->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= model_->rowCount())
        return -1;
    return rows.first().row();
}

void TfrmFind::OpenSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    try {
        com_.OpenReport(model_->Hits()[size_t(row)].ReportID);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TfrmFind::ModifySelected()
{
    const int row = SelectedRow();
    // EditReport is a callback that may be unset; then F2 and the menu item do nothing.
    if (row < 0 || !com_.Windows.EditReport)
        return;
    try {
        com_.Windows.EditReport(model_->Hits()[size_t(row)].ReportID);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

// Sorting resets the model and so loses the selection. The ReportID is noted before the sort and
// looked up after it: if event 42 stood in row 3 and sorts to row 0, row 0 gets selected. Without
// a selection, -1 is looked for.
void TfrmFind::SortBy(int column)
{
    const int row = SelectedRow();
    const int selected = row >= 0 ? model_->Hits()[size_t(row)].ReportID : -1;
    {
        helpers::TKovaWorking working(QStringLiteral("Elemek sorbarendezése..."));
        model_->SortByColumn(column);
    }
    for (size_t at = 0; at < model_->Hits().size(); ++at)
        if (model_->Hits()[at].ReportID == selected)
            lvResults_->selectRow(int(at));
}

// Watches the hit list and the input fields. Enter opens the selected event in the list and starts
// the search in the others; other keys and events pass on.
bool TfrmFind::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent&>(*event))) {
        if (watched == lvResults_) {
            OpenSelected();
            return true;
        }
        if (aFind_->isEnabled())
            aFind_->trigger();
        // Enter is consumed even when the search is disabled, so the combo box does not handle it
        // in its own way.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kova::find
