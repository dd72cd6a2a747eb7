/*
 * Lets the user pick a letter, then a keyword, then an event, each step filling the next list.
 * LoadLetter fills the keywords, Search fetches the events of the current one into results_, and
 * FillReports turns results_ into rows. Sorting reorders results_ and fills the rows again, so the
 * vector is the source and the list only its picture. IDs travel in the rows' UserRole data, and
 * UpdateActions keeps the two commands in step with the current rows.
 */
#include "tools/kova/text/TfrmKeyList.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::text {

TfrmKeyList::TfrmKeyList(common::TKovaCom& com, QWidget* owner)
    : QWidget(owner, Qt::Window), com_(com), keywords_(new QTreeWidget(this)), reports_(new QTreeWidget(this)),
      keyword_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmKeyList"));
    setWindowTitle(QStringLiteral("Kulcsszavak"));
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    layout->addWidget(bar);

    auto* letters = new QHBoxLayout;
    letters->setSpacing(6);
    // One link for each letter from A to Z: tag 0 gives "A" and "lblA", tag 25 gives "Z" and
    // "lblZ". The letter is captured by value, since the link is clicked long after the loop has
    // ended.
    for (int tag = 0; tag < 26; ++tag) {
        const QChar letter(u'A' + tag);
        auto* link = new TLinkLabel(QString(letter), this);
        link->setObjectName(QStringLiteral("lbl") + letter);
        link->OnClick = [this, letter](TLinkLabel*) { helpers::RunShowingError([this, letter] { LoadLetter(letter); }); };
        letters->addWidget(link);
    }
    letters->addStretch();
    layout->addLayout(letters);

    keywords_->setObjectName(QStringLiteral("LV"));
    keywords_->setHeaderHidden(true);
    keywords_->setRootIsDecorated(false);
    keywords_->setColumnCount(1);
    reports_->setObjectName(QStringLiteral("lvFind"));
    reports_->setRootIsDecorated(false);
    reports_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order of these columns is a contract with FillReports, which gives its texts in the same
    // order, and with SortReports, which picks its comparison by column number.
    const std::pair<QString, int> columns[] = {
        {QStringLiteral("Tárgy"), 150},      {QStringLiteral("Projekt"), 100},
        {QStringLiteral("Tulajdonos"), 80},  {QStringLiteral("Felelős"), 80},
        {QStringLiteral("Létrehozva"), 85},  {QStringLiteral("Állapot"), 85},
    };
    QStringList captions;
    for (const auto& column : columns)
        captions << column.first;
    reports_->setHeaderLabels(captions);
    for (int n = 0; n < 6; ++n)
        reports_->setColumnWidth(n, columns[n].second);
    // A header view isn't clickable by default, and without this sectionClicked would not be
    // emitted.
    reports_->header()->setSectionsClickable(true);
    connect(reports_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        helpers::TKovaWorking working(QStringLiteral("Elemek sorbarendezése..."));
        SortReports(column);
    });

    keyword_->setObjectName(QStringLiteral("lblKeyword"));
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(keyword_);
    rightLayout->addWidget(reports_, 1);
    auto* split = new QSplitter(this);
    split->addWidget(keywords_);
    split->addWidget(right);
    // Extra width goes to the events on the right; the keyword list keeps its share.
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // Each command is added to the window, for its shortcut, and to the tool bar, for its button.
    const auto action = [this, bar](const char* name, const QString& caption, const QKeySequence& key) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);
        bar->addAction(a);
        return a;
    };
    search_ = action("aSearch", QStringLiteral("Keresés"), QKeySequence());
    open_ = action("aOpen", QStringLiteral("Megnyitás"), QKeySequence());
    QAction* exit = action("aExit", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape));
    connect(search_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { Search(); }); });
    connect(open_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { OpenSelected(); }); });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Enter or a double click acts as the list's own command.
    connect(keywords_, &QTreeWidget::itemActivated, search_, [this] { search_->trigger(); });
    // Triggering the action keeps the activation under the same enabled state and error display as
    // the tool bar.
    connect(reports_, &QTreeWidget::itemActivated, open_, [this] { open_->trigger(); });
    connect(keywords_, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    connect(reports_, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    // Both lists are still empty, so this starts with searching and opening disabled.
    UpdateActions();
    // Comes after the default resize, so a stored placement isn't overwritten by 720 by 420.
    helpers::LoadKovaPlacement(this);
}

TfrmKeyList::~TfrmKeyList() = default;

void TfrmKeyList::closeEvent(QCloseEvent* event)
{
    // Saved on each close, before the base class handles the event. The window isn't set to delete
    // itself on closing, so its lists are still there when it is shown again.
    helpers::RunShowingError([this] { helpers::SaveKovaPlacement(this); });
    QWidget::closeEvent(event);
}

void TfrmKeyList::UpdateActions()
{
    search_->setEnabled(keywords_->currentItem() != nullptr);
    open_->setEnabled(reports_->currentItem() != nullptr);
}

// The window is made visible first and loaded afterwards, so an exception from the load leaves it
// open with the caller to report it.
void TfrmKeyList::ShowFirstLetter()
{
    show();
    raise();
    activateWindow();
    LoadLetter(u'A');
}

void TfrmKeyList::LoadLetter(QChar letter)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    setWindowTitle(QStringLiteral("Kulcsszavak - ") + letter);
    // Fetched before the list is cleared: if the query throws, the keywords already shown remain.
    // The events on the right are not touched here and stay those of the last search.
    const TStringObjects words = common::TKovaKeywordSearch(com_.DM(), com_.Caches()).FillKeywordList(letter);
    keywords_->clear();
    for (const TStringObject& word : words) {
        auto* item = new QTreeWidgetItem(keywords_, {word.Text});
        // Search reads this value back as the number that identifies the keyword to the event
        // query.
        item->setData(0, Qt::UserRole, word.Object);
    }
    if (keywords_->topLevelItemCount() > 0)
        keywords_->setCurrentItem(keywords_->topLevelItem(0));
    // Called here as well as from the signal, because a letter without keywords leaves nothing to
    // select and the search command must be disabled.
    UpdateActions();
}

void TfrmKeyList::Search()
{
    const QTreeWidgetItem* word = keywords_->currentItem();
    if (word == nullptr)
        return;
    keyword_->setText(u' ' + word->text(0));
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    // The events are kept in results_ beyond the search, because sorting works on them without
    // another query.
    results_ = common::TKovaKeywordSearch(com_.DM(), com_.Caches())
                   .FillKeywordReports(word->data(0, Qt::UserRole).toInt());
    FillReports();
    reports_->setFocus();
}

void TfrmKeyList::FillReports()
{
    reports_->clear();
    for (size_t n = 0; n < results_.size(); ++n) {
        const common::TResultData& r = results_[n];
        auto* item = new QTreeWidgetItem(reports_, {r.Subject, r.ProjectName, r.OwnerName, r.AssignName,
                                                    r.CreatedText, common::ReportStatusText(r.Status)});
        // The row carries its own event ID, so opening an event doesn't depend on the row's place
        // in results_ and stays right after a sort.
        item->setData(0, Qt::UserRole, r.ReportID);
    }
    if (reports_->topLevelItemCount() > 0)
        reports_->setCurrentItem(reports_->topLevelItem(0));
    UpdateActions();
}

void TfrmKeyList::SortReports(int column)
{
    const auto text = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // A stable sort keeps the former order among equal rows, so clicks combine: sorting by project
    // and then by owner lists each owner's events in project order. Texts compare without regard
    // to case.
    std::stable_sort(results_.begin(), results_.end(),
                     [&](const common::TResultData& a, const common::TResultData& b) {
                         switch (column) {
                         case 0:
                             return text(a.Subject, b.Subject);
                         case 1:
                             return text(a.ProjectName, b.ProjectName);
                         case 2:
                             return text(a.OwnerName, b.OwnerName);
                         case 3:
                             return text(a.AssignName, b.AssignName);
                         case 4:
                             // The date itself is compared, not the CreatedText shown in the
                             // column, whose text order need not follow time.
                             return a.Created < b.Created;
                         default:
                             // Column 5 lands here; it orders by the status value, not by the
                             // caption shown for it.
                             return a.Status < b.Status;
                         }
                     });
    // Rebuilding the rows also moves the selection to the first one, whichever event was selected
    // before.
    FillReports();
}

void TfrmKeyList::OpenSelected()
{
    if (const QTreeWidgetItem* item = reports_->currentItem())
        com_.OpenReport(item->data(0, Qt::UserRole).toInt());
}

}  // namespace kova::text
