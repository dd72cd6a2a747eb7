/*
 * Shows the tariff entries of VAMTAR as a tree and lets the user choose one with a complete
 * number. The chapters are read at the first show and a chapter's entries when it is opened or
 * when a number search leads into it. Tree nodes keep just the text and the running number, so
 * selecting a node reads its entry again to show the number and to enable BtnRendben. All reads
 * share one cursor and one buffer, so a value needed after the next read must be copied out first.
 * Hiding the dialog turns the displayed number into ChosenNumber.
 */
#include "app/masterdata/tariffs/TVamtarLis.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/VAMTAR.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstddef>
#include <cstring>

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];

// Entries are of variable length; every read may take this much.
constexpr int kEntryLength = 16555;
// A node stores its entry's vamazon under this role; it is the link from the tree back to the
// record.
constexpr int NumberRole = Qt::UserRole;
// The description stands after the fixed bytes, up to the record's end.
constexpr int kFixedPart = offsetof(schema::VAMTAR_Record, vamszov);

// A view into the buffer, not a copy: the next read changes what the reference shows.
const schema::VAMTAR_Record& Entry(const QByteArray& buffer)
{
    return *reinterpret_cast<const schema::VAMTAR_Record*>(buffer.constData());
}

// length is that of the record just read. The buffer is reused and may still hold the tail of a
// longer entry, so the text must stop there, or earlier at a zero byte. A record shorter than the
// fixed part gives an empty text.
QString EntryText(const QByteArray& buffer, int length)
{
    const QByteArray text = buffer.mid(kFixedPart, std::max(0, length - kFixedPart));
    const qsizetype end = text.indexOf('\0');
    return FromCp1250(end < 0 ? text : text.left(end)).trimmed();
}

// A top-level node has level 0, the same value vamszint has for a chapter, so node levels and
// entry levels can be compared directly.
int NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
        ++level;
    return level;
}

// One line of text asked in a dialog titled "Keresés"; false when cancelled.
bool AskText(QWidget* owner, const QString& prompt, int maxLength, const QString& mask, QString& text)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Keresés"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto* edit = new QLineEdit(&dialog);
    if (!mask.isEmpty())
        edit->setInputMask(mask);
    edit->setMaxLength(maxLength);
    edit->setText(text);
    edit->selectAll();
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // The caller's text changes only on OK; after a cancel it is as it was.
    text = edit->text();
    return true;
}

} // namespace

TVamtarLis::TVamtarLis(QWidget* owner, TTopFile& vamtar) : QDialog(owner), vamtar_(vamtar), buffer_(kEntryLength, '\0')
{
    setObjectName(QStringLiteral("VamtarLis"));
    setWindowTitle(QStringLiteral("Vámtarfia számok"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    auto* layout = new QVBoxLayout(this);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree);
    StatusPanel = new QLabel(this);
    StatusPanel->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(StatusPanel);
    auto* buttons = new QHBoxLayout;
    BtnKeres1 = new TXButton(this);
    BtnKeres1->setText(QStringLiteral("&Szöveg keresés"));
    Button1 = new TXButton(this);
    Button1->setText(QStringLiteral("&Tarifaszám keresés"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnKeres1, Button1})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TVamtarLis::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(BtnKeres1, &QAbstractButton::clicked, this, &TVamtarLis::BtnKeres1Click);
    connect(Button1, &QAbstractButton::clicked, this, &TVamtarLis::Button1Click);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TVamtarLis::TreeChange);
    // A node that has children is not filled again, as Fill appends and would double them. Filling
    // comes before expanding, so the itemExpanded handler below finds the children already there.
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (node->childCount() == 0) {
            Fill(node);
            node->setExpanded(true);
        }
    });
    // Opening a chapter by keyboard (Right, +) loads it as well.
    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (node->childCount() == 0)
            Fill(node);
    });
    // Stays disabled until TreeChange meets an entry that can be chosen.
    BtnRendben->setEnabled(false);
    // Stored as top, left, width, height, the order hideEvent writes, hence the swapped first two
    // indexes in setGeometry. An unset or empty size falls back to the centred default.
    int32_t bounds[4] = {0, 0, 0, 0};
    if (ReadBinaryValue(objectName(), bounds, sizeof bounds) && bounds[2] > 0 && bounds[3] > 0)
        setGeometry(bounds[1], bounds[0], bounds[2], bounds[3]);
    else {
        resize(558, 420);
        CentreForm(this);
    }
}

TVamtarLis::~TVamtarLis() = default;

// Index 3 is ordered by running number, and the key is the number's four bytes as they stand in
// memory. The read replaces the buffer's content and moves the cursor.
bool TVamtarLis::ReadEntry(int32_t number)
{
    TKey key = {};
    std::memcpy(key, &number, sizeof number);
    return QuietOp(vamtar_, op::kGetEqual, buffer_.data(), kEntryLength, 3, key);
}

// Walks index 2 from level byte 0 and seven spaces, which sort before digits, and stops at the
// first entry of another level. The first step positions the cursor and the later ones move on
// from it.
void TVamtarLis::FillRoot()
{
    ++rootFills_;
    TKey key = {};
    key[0] = 0;
    std::memset(key + 1, ' ', 7);
    for (uint16_t step = op::kGetGreaterOrEqual;
         QuietOp(vamtar_, step, buffer_.data(), kEntryLength, 2, key) && Entry(buffer_).vamszint == 0;
         step = op::kGetNext) {
        auto* node = new QTreeWidgetItem(Tree, {EntryText(buffer_, vamtar_.DataLen)});
        node->setData(0, NumberRole, Entry(buffer_).vamazon);
        // The chapter has no child nodes yet; without the forced indicator nothing would show that
        // it can be opened. Fill later sets the indicator by the real child count.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    searchPosition_ = 0;
}

// Reads on in running-number order from just after the node until an entry of the node's own level
// or a higher one. This relies on an entry being stored after its parent. Under a level-0 node,
// entries of levels 1, 2, 2, 1, 0 load so: the first goes under the node, the two of level 2 under
// that first child, the next one under the node again, and the 0 ends the walk.
void TVamtarLis::Fill(QTreeWidgetItem* node)
{
    const int level = NodeLevel(node);
    TKey key = {};
    const int32_t number = node->data(0, NumberRole).toInt();
    std::memcpy(key, &number, sizeof number);
    QTreeWidgetItem* parent = node;
    for (uint16_t step = op::kGetGreater; QuietOp(vamtar_, step, buffer_.data(), kEntryLength, 3, key);
         step = op::kGetNext) {
        const int entryLevel = Entry(buffer_).vamszint;
        if (entryLevel <= level)
            break;
        // Two levels deeper: the entry goes under the parent's last child.
        if (NodeLevel(parent) + 2 == entryLevel && parent->childCount() > 0)
            parent = parent->child(parent->childCount() - 1);
        // Climbs back until the parent is above the entry: after level 2 entries, one of level 1
        // leaves the level-1 parent and returns to the node.
        while (parent != nullptr && NodeLevel(parent) >= entryLevel)
            parent = parent->parent();
        if (parent == nullptr)
            break;
        auto* child = new QTreeWidgetItem(parent, {EntryText(buffer_, vamtar_.DataLen)});
        child->setData(0, NumberRole, Entry(buffer_).vamazon);
    }
    node->setChildIndicatorPolicy(node->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicator);
}

// Shows the current entry's number and decides whether it can be chosen. A sub-number of 255 means
// there is none: it is shown as two spaces and keeps BtnRendben disabled. With vamkod "0101 21"
// and sub-numbers 5 and 0 the panel reads "0101 21 - 05 - 00".
void TVamtarLis::TreeChange()
{
    QTreeWidgetItem* node = Tree->currentItem();
    if (node == nullptr || !ReadEntry(node->data(0, NumberRole).toInt())) {
        StatusPanel->clear();
        BtnRendben->setEnabled(false);
        return;
    }
    const schema::VAMTAR_Record& entry = Entry(buffer_);
    auto two = [](uint8_t number) {
        return number == 255 ? QStringLiteral("  ") : QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
    };
    StatusPanel->setText(FromCp1250(QByteArray(entry.vamkod, 7)) + QStringLiteral(" - ") + two(entry.vamalsz1)
                         + QStringLiteral(" - ") + two(entry.vamalsz2));
    BtnRendben->setEnabled(entry.vamalsz1 != 255 && entry.vamalsz2 != 255);
}

// Nodes in display order, a parent before its children, collapsed ones included. A chapter not
// loaded yet contributes just its own node.
QList<QTreeWidgetItem*> TVamtarLis::AllNodes() const
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(Tree); *it != nullptr; ++it)
        nodes << *it;
    return nodes;
}

// searchPosition_ is the index of the next node to look at, so repeating the same text goes on
// after the last hit, while a new text starts from the top. Upper-casing both sides makes the
// match ignore case.
bool TVamtarLis::FindText(const QString& text)
{
    if (text != searchText_) {
        searchText_ = text;
        searchPosition_ = 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<QTreeWidgetItem*> nodes = AllNodes();
    const QString wanted = text.toUpper();
    bool found = false;
    while (searchPosition_ < nodes.size() && !found) {
        QTreeWidgetItem* node = nodes[searchPosition_++];
        if (node->text(0).toUpper().contains(wanted)) {
            Tree->setCurrentItem(node);
            Tree->scrollToItem(node);
            Tree->setFocus();
            found = true;
        }
    }
    QApplication::restoreOverrideCursor();
    if (!found)
        MessageBeep();
    return found;
}

// Selects the first entry at or after the number. Gaps count as zeros and position 4 is the space
// of the stored code, so "01" is searched as code "0100 00" with sub-numbers 0 and 0. When nothing
// that high exists, the selection stays.
void TVamtarLis::Keres(const QString& tariff)
{
    QString text = tariff.left(13).leftJustified(13, u' ');
    text.replace(u'_', u'0').replace(u' ', u'0');
    text[4] = u' ';
    TKey key = {};
    const QByteArray code = ToCp1250(text.left(7));
    std::memcpy(key, code.constData(), 7);
    key[7] = uint8_t(text.mid(8, 2).toInt());
    key[8] = uint8_t(text.mid(11, 2).toInt());
    if (!QuietOp(vamtar_, op::kGetGreaterOrEqual, buffer_.data(), kEntryLength, 0, key))
        return;
    // Copied out, because the reads below overwrite the buffer.
    const int32_t found = Entry(buffer_).vamazon;
    // Back to its chapter in running-number order.
    std::memcpy(key, &found, sizeof found);
    // Reading the same entry through index 3 sets the cursor in running-number order; the steps
    // back to the level-0 entry, its chapter, depend on that.
    if (!QuietOp(vamtar_, op::kGetEqual, buffer_.data(), kEntryLength, 3, key))
        return;
    while (Entry(buffer_).vamszint != 0)
        if (!QuietOp(vamtar_, op::kGetPrevious, buffer_.data(), kEntryLength, 3, key))
            return;
    const int32_t chapter = Entry(buffer_).vamazon;
    QTreeWidgetItem* chapterNode = nullptr;
    for (int i = 0; i < Tree->topLevelItemCount() && chapterNode == nullptr; ++i)
        if (Tree->topLevelItem(i)->data(0, NumberRole).toInt() == chapter)
            chapterNode = Tree->topLevelItem(i);
    if (chapterNode == nullptr)
        return;
    if (chapterNode->childCount() == 0)
        Fill(chapterNode);
    const QList<QTreeWidgetItem*> nodes = AllNodes();
    // Running numbers rise in display order, so the first node from the chapter on that reaches
    // the number is the entry itself, or the nearest one after it.
    for (qsizetype i = nodes.indexOf(chapterNode); i < nodes.size(); ++i)
        if (nodes[i]->data(0, NumberRole).toInt() >= found) {
            // Making the node current runs TreeChange, which reads the entry and updates the panel
            // and BtnRendben.
            Tree->setCurrentItem(nodes[i]);
            Tree->scrollToItem(nodes[i]);
            Tree->setFocus();
            return;
        }
}

void TVamtarLis::BtnKeres1Click()
{
    QString text = searchText_;
    // The prompt starts with the last text searched, so a plain OK finds the next hit. An empty
    // text is ignored, as it would match any node.
    if (AskText(this, QStringLiteral("Keresett szöveg:"), 30, QString(), text) && !text.isEmpty())
        FindText(text);
}

void TVamtarLis::Button1Click()
{
    QString text = QStringLiteral("0000 00-00-00");
    if (AskText(this, QStringLiteral("Keresett tarifaszám:"), 13, QStringLiteral("9999 99-99-99"), text))
        Keres(text);
}

// The tree is kept between shows, with the chapters already loaded; Result and the search for
// ChosenNumber are done anew at each show.
void TVamtarLis::showEvent(QShowEvent* event)
{
    if (Tree->topLevelItemCount() == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FillRoot();
        QApplication::restoreOverrideCursor();
    }
    QDialog::showEvent(event);
    Result = 0;
    const QString digits = ChosenNumber.trimmed();
    if (!digits.isEmpty()) {
        // "1234567890" is searched as "1234 56-78-90".
        QString text = digits + QStringLiteral("0000000000");
        // A short number is completed with zeros: "1234" becomes "1234 00-00-00", and left(13)
        // drops the surplus.
        text.insert(4, u' ');
        text.insert(7, u'-');
        text.insert(10, u'-');
        Keres(text.left(13));
    }
    Tree->setFocus();
}

// Runs after a cancel too and replaces ChosenNumber then as well, so Result must tell the caller
// whether to take it. "0101 21 - 05 - 00" becomes "0101210500".
void TVamtarLis::hideEvent(QHideEvent* event)
{
    // The number shown is the one chosen; nothing when it cannot be chosen.
    ChosenNumber = BtnRendben->isEnabled() ? StatusPanel->text().remove(QStringLiteral(" - ")).remove(u' ') : QString();
    const int32_t bounds[4] = {y(), x(), width(), height()};
    WriteBinaryValue(objectName(), bounds, sizeof bounds);
    QDialog::hideEvent(event);
}

void TVamtarLis::BtnRendbenClick()
{
    if (!BtnRendben->isEnabled())
        return;
    // Set before accept(), which hides the dialog and lets the caller go on.
    Result = 1;
    accept();
}
