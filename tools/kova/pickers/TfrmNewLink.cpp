/*
 * Lets the user pick one report from a tree of projects, areas and reports that is read level by
 * level. A letter button or Execute loads the projects of a range, and Expand reads the children
 * of a node when it is first opened. Each node carries its kind and ID, and SelectedReportID,
 * which rests on them, decides when OK is enabled and whether the dialog has a result.
 */
#include "tools/kova/pickers/TfrmNewLink.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLists.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::pickers {

namespace {

// Kept in kKindRole of each node. The IDs come from different queries, so an ID means something
// only together with its kind.
enum TLinkNodeKind { kProjectNode = 0, kAreaNode = 1, kReportNode = 2 };
constexpr int kKindRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QTreeWidgetItem* NewNode(int kind, int id, const QStringList& texts)
{
    auto* node = new QTreeWidgetItem(texts);
    node->setData(0, kKindRole, kind);
    node->setData(0, kIdRole, id);
    // Projects and areas start without children, so the arrow is forced on to let the user open
    // them; a report is a leaf.
    if (kind != kReportNode)
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

QString PriorityText(int priority)
{
    static const QStringList texts{QStringLiteral("Alacsony"), QStringLiteral("Normál"), QStringLiteral("Magas")};
    // value() gives an empty text for a number outside 0 to 2, where at() would not allow it.
    return texts.value(priority);
}

} // namespace

QString LetterRangeCaption(int tag)
{
    // Tag -1 stands for all; 0 gives " - A-B" and 24 gives " - Y-Z". From 25 on there is no next
    // letter to read from kLetters, so Z has its own text.
    if (tag < 0)
        return QStringLiteral(" - Összes");
    if (tag >= 25)
        return QStringLiteral(" - Z-");
    return QStringLiteral(" - %1-%2").arg(kLetters.at(tag)).arg(kLetters.at(tag + 1));
}

QHBoxLayout* NewLetterBar(QWidget* parent, const QString& caption, QWidget* buddy,
                          const std::function<void(int tag)>& load)
{
    // Has no parent yet: the caller must add it to a layout of its own. The buttons belong to the
    // parent widget from the start.
    auto* letters = new QHBoxLayout;
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    letters->addWidget(label);
    // Makes 27 buttons: -1 for all, then 0 to 25 for A to Z. Each passes its tag to load.
    for (int tag = -1; tag < 26; ++tag) {
        const QString text = tag < 0 ? QStringLiteral("Össz&es") : QString(kLetters.at(tag));
        auto* link = new QPushButton(text, parent);
        link->setObjectName(tag < 0 ? QStringLiteral("lbAll") : QStringLiteral("lb%1").arg(kLetters.at(tag)));
        link->setFlat(true);
        // In a dialog, push buttons are auto-default, so Enter could press a letter and reload the
        // list instead of accepting.
        link->setAutoDefault(false);
        // As wide as its letter: a push button's least width would push the
        // window past the screen.
        link->setFixedWidth(link->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) +
                            2 * link->fontMetrics().averageCharWidth());
        QObject::connect(link, &QPushButton::clicked, parent, [load, tag] { load(tag); });
        letters->addWidget(link);
    }
    return letters;
}

TfrmNewLink::TfrmNewLink(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmNewLink"));
    setWindowTitle(QStringLiteral("Hivatkozás"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvLinks"));
    // The tree has to exist by now, as it is passed as the label's buddy and takes the focus on
    // the label's shortcut.
    QHBoxLayout* letters =
        NewLetterBar(this, QStringLiteral("P&rojektek:"), tree_, [this](int tag) { LoadProjects(tag); });
    tree_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Állapot"), QStringLiteral("Prioritás"),
                            QStringLiteral("Határidő"), QStringLiteral("Felelős")});
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = RightButtonRow({btnOk_, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(letters);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { Expand(node); });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this] { btnOk_->setEnabled(SelectedReportID() >= 0); });
    // A double click on a project or area must not close the dialog, as neither is a valid result.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (SelectedReportID() >= 0)
            accept();
    });
    resize(640, 480);
}

bool TfrmNewLink::Execute()
{
    // Begins again at the first letter on each run, which also drops the selection left from the
    // run before.
    LoadProjects(0);
    return ShowModalScripted(this) == QDialog::Accepted && SelectedReportID() >= 0;
}

void TfrmNewLink::LoadProjects(int tag)
{
    const helpers::TKovaWorking working(helpers::WorkingLoadingText);
    setWindowTitle(QStringLiteral("Hivatkozások") + LetterRangeCaption(tag));
    tree_->clear();
    data::KovaQueryPtr rows = data::TKovaProjects(com_.DM()).OpenProjects(tag, -1, QString());
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        tree_->addTopLevelItem(NewNode(kProjectNode, rows->Int(0), {rows->Text(1)}));
    rows->Close();
    // With no project in the range, topLevelItem(0) is null and there is no current node.
    tree_->setCurrentItem(tree_->topLevelItem(0));
    // Set here as well, since currentItemChanged need not fire when the list is cleared or stays
    // empty.
    btnOk_->setEnabled(SelectedReportID() >= 0);
}

void TfrmNewLink::Expand(QTreeWidgetItem* node)
{
    // Children present mean that the node was read before; reading again would double them.
    if (node->childCount() > 0 || node->data(0, kKindRole).toInt() == kReportNode)
        return;
    const helpers::TKovaWorking working(QStringLiteral("Projekt területeinek betöltése..."));
    const int id = node->data(0, kIdRole).toInt();
    if (node->data(0, kKindRole).toInt() == kProjectNode) {
        data::KovaQueryPtr rows = data::TKovaProjects(com_.DM()).OpenProjectAreas(id);
        rows->Open();
        for (; !rows->Eof(); rows->Next())
            node->addChild(NewNode(kAreaNode, rows->Int(0), {rows->Text(1)}));
        rows->Close();
    } else {
        // The columns of the query are not in the order of the tree: the date (5) is shown before
        // the user (4), whose ID is turned into a name through the cache.
        data::KovaQueryPtr rows = data::TKovaReportLists(com_.DM(), com_.Caches()).OpenAreaReportBrief(id);
        rows->Open();
        for (; !rows->Eof(); rows->Next())
            node->addChild(NewNode(kReportNode, rows->Int(0),
                                   {rows->Text(1), common::ReportStatusText(rows->Int(2)), PriorityText(rows->Int(3)),
                                    data::DateToEditText(rows->DateTime(5)),
                                    com_.Caches().Users.GetUserName(rows->Int(4))}));
        rows->Close();
    }
    // Nothing was found, so the arrow is taken away and the node no longer looks as if it could be
    // opened.
    if (node->childCount() == 0)
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

int TfrmNewLink::SelectedReportID() const
{
    // Gives -1 for no node, a project or an area, so callers test for >= 0 before they use the ID.
    const QTreeWidgetItem* node = tree_->currentItem();
    if (node == nullptr || node->data(0, kKindRole).toInt() != kReportNode)
        return -1;
    return node->data(0, kIdRole).toInt();
}

QString TfrmNewLink::SelectedSubject() const
{
    // The test also guards currentItem(), which is null when nothing is current.
    return SelectedReportID() >= 0 ? tree_->currentItem()->text(0) : QString();
}

} // namespace kova::pickers
