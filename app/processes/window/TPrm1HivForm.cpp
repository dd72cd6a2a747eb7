/*
 * Builds a dialog that lists registry items above a read-only memo and fills it with rows computed
 * by the rules code. FillReferences and FillStatusDetails each work out their rows from the record
 * files and pass them to FillRows, which stores the item id on every tree node. The memo and the
 * caller's result both read that id back through SelectedItem, so it is what ties a row to its
 * record. Attachments are opened from the row's file name instead, and store attachments go
 * through one process-wide opener function.
 */
#include "app/processes/window/TPrm1HivForm.h"

#include "app/processes/rules/ItemReferences.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace processes {
namespace {

// The order matches the header labels, the width table and the text list in FillRows. A column
// moved here has to move in all three.
enum TColumn { kCaptionColumn, kBoxColumn, kNumberColumn, kFileColumn, kStatusColumn, kChangedColumn, kByColumn };

// The function-local static is built on first use, so an opener can be registered even while other
// source files are still initialising their statics.
TStoreOpener& StoreOpener()
{
    static TStoreOpener opener;
    return opener;
}

} // namespace

// A later registration replaces the earlier one, and an empty function brings back the alert in
// OpenStore.
void RegisterStoreOpener(TStoreOpener opener)
{
    StoreOpener() = std::move(opener);
}

void OpenStore(QWidget* owner, const QString& storeName)
{
    if (StoreOpener())
        StoreOpener()(owner, storeName);
    else
        PrfStd().Alert(QStringLiteral("rsNoStoreWindow=A dokumentumtár itt még nem nyitható meg"), storeName);
}

// protet is kept as a plain pointer and read again at each change of selection, so the file has to
// outlive the dialog.
TPrm1HivForm::TPrm1HivForm(QWidget* parent, TTopFile* protet, const QList<QIcon>& statusImages)
    : QDialog(parent), protet_(protet), statusImages_(statusImages)
{
    setObjectName(QStringLiteral("Prm1HivForm"));
    setWindowTitle(QStringLiteral("Hivatkozó elemek"));
    XlvHivlist = new QTreeWidget(this);
    XlvHivlist->setObjectName(QStringLiteral("XlvHivlist"));
    XlvHivlist->setRootIsDecorated(false);
    XlvHivlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XlvHivlist->setSelectionBehavior(QAbstractItemView::SelectRows);
    XlvHivlist->setHeaderLabels({QStringLiteral("Azonosító"), QStringLiteral("Doboz"), QStringLiteral("Iktatószám"),
                                 QStringLiteral("Csatoltállomány"), QStringLiteral("Saját státusz"),
                                 QStringLiteral("Dátum"), QStringLiteral("Módisító")});
    // One width for each value of TColumn; the loop takes its bound from the array, so the two
    // cannot drift apart.
    const int widths[] = {150, 150, 100, 100, 80, 90, 100};
    for (int column = 0; column < int(std::size(widths)); ++column)
        XlvHivlist->setColumnWidth(column, widths[column]);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->addWidget(XlvHivlist);
    splitter->addWidget(Memo);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    XButton1 = new TXButton(this);
    XButton1->setObjectName(QStringLiteral("XButton1"));
    XButton1->setText(QStringLiteral("&Megtekint"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(XButton1);
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(XlvHivlist, &QTreeWidget::currentItemChanged, this, [this] { SelectItem(); });
    connect(XButton1, &QPushButton::clicked, this, [this] { OpenAttachment(); });
    resize(800, 420);
    // The default size and the centring come before the stored placement is loaded, so that the
    // stored one has the last word.
    CentreForm(this);
    LoadFormPlacement(this);
}

TPrm1HivForm::~TPrm1HivForm()
{
    // Saving on destruction covers each way of closing the dialog, whichever button was used.
    SaveFormPlacement(this);
}

void TPrm1HivForm::FillReferences(TTopFile* prohiv, TTopFile* profej, int32_t itemId, int32_t mailBook,
                                  bool fullPath)
{
    FillRows(ReferenceRows(protet_, prohiv, profej, itemId, mailBook, fullPath));
}

void TPrm1HivForm::FillStatusDetails(TTopFile* prolog, TTopFile* profej, int32_t itemId, int userNumber,
                                     bool showExcluded, bool fullPath)
{
    const std::vector<TChainEntry> entries =
        ChainEntries(protet_, prolog, itemId, ExcludedBoxLines(), userNumber, showExcluded);
    FillRows(StatusDetailRows(entries, protet_, profej, fullPath));
}

// Replaces the whole content, so the dialog can be filled again with other rows.
void TPrm1HivForm::FillRows(const std::vector<TStatusDetailRow>& rows)
{
    XlvHivlist->clear();
    Memo->clear();
    for (const TStatusDetailRow& row : rows) {
        auto* node = new QTreeWidgetItem(XlvHivlist, {row.caption, row.box, row.filingNumber, row.file, row.status,
                                                      row.changed, row.changedBy});
        // The id sits under UserRole, apart from the displayed caption, where SelectedItem looks
        // for it.
        node->setData(kCaptionColumn, Qt::UserRole, row.id);
        // A negative index, or one past the end of the icon list, leaves the row without an icon.
        // With a list of five images, index 4 is the last one used.
        const int image = StatusImageIndex(row.status);
        if (image >= 0 && image < statusImages_.size())
            node->setIcon(kStatusColumn, statusImages_[image]);
    }
}

int32_t TPrm1HivForm::SelectedItem() const
{
    const QTreeWidgetItem* node = XlvHivlist->currentItem();
    return node != nullptr ? node->data(kCaptionColumn, Qt::UserRole).toInt() : 0;
}

void TPrm1HivForm::SelectItem()
{
    // Clearing first means that no old memo stays visible when the current row disappears.
    Memo->clear();
    if (const int32_t id = SelectedItem(); id != 0)
        Memo->setPlainText(ItemMemoText(protet_, id));
}

void TPrm1HivForm::OpenAttachment()
{
    // Without a current row the name is empty and is judged by AttachmentOpening like an empty
    // file cell.
    const QTreeWidgetItem* node = XlvHivlist->currentItem();
    const QString name = node != nullptr ? node->text(kFileColumn).trimmed() : QString();
    switch (AttachmentOpening(name)) {
    case TAttachmentOpening::Nothing: return;
    case TAttachmentOpening::Shell: PrfStd().ShellOpen(name, QString(), QString()); return;
    case TAttachmentOpening::Store:
        OpenStore(this, name);
        return;
    }
}

void TPrm1HivForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    OpenAttachment();
}

} // namespace processes
