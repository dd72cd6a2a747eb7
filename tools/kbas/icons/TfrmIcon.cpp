/*
 * Shows the library's icons in a list where the user can add, rename, remove and pick one. The
 * list is a view of the book: it is filled again after an addition or a removal, while a rename
 * resets just its own row. Rows carry the library index as item data, because removed slots are
 * skipped and row numbers can differ from indices. A flag tells change signals caused by the code
 * apart from the user's edits. Load has to run before the list has content.
 */
#include "tools/kbas/icons/TfrmIcon.h"

#include "tools/kova/helpers/KovaDialogs.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kbas {

namespace {

constexpr int kIndexRole = Qt::UserRole;

void Error(const QString& text)
{
    PrfStd().MessageBox(text, mtError, mbOK, 0);
}

} // namespace

TfrmIcon::TfrmIcon(const QString& libraryFile, QWidget* parent) : QDialog(parent), libraryFile_(libraryFile)
{
    setObjectName(QStringLiteral("frmIcon"));
    setWindowTitle(QStringLiteral("Ikonok"));
    lvIcons = new QListWidget;
    lvIcons->setObjectName(QStringLiteral("lvIcons"));
    lvIcons->setViewMode(QListView::IconMode);
    lvIcons->setIconSize(QSize(32, 32));
    lvIcons->setGridSize(QSize(96, 64));
    lvIcons->setResizeMode(QListView::Adjust);
    lvIcons->setMovement(QListView::Static);
    lvIcons->setWordWrap(true);
    // Editing starts from the F2 handling in eventFilter, which leaves the double click free to
    // choose an icon.
    lvIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvIcons->installEventFilter(this);
    btnNewIcon = new QPushButton(QStringLiteral("Új &ikon"));
    btnNewIcon->setObjectName(QStringLiteral("btnNewIcon"));
    btnDelete = new QPushButton(QStringLiteral("Törlés"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnOk = new QPushButton(QStringLiteral("&Rendben"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNewIcon);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvIcons);
    layout->addLayout(buttons);
    connect(btnNewIcon, &QPushButton::clicked, this, &TfrmIcon::AddIcon);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmIcon::RemoveIcon);
    // The choice is stored before accept closes the dialog, so the caller then reads the new
    // value.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        chosen_ = SelectedIndex();
        accept();
    });
    connect(lvIcons, &QListWidget::itemDoubleClicked, btnOk, &QPushButton::click);
    connect(lvIcons, &QListWidget::itemChanged, this, &TfrmIcon::Renamed);
    resize(420, 320);
}

bool TfrmIcon::Load()
{
    chosen_ = -1;
    try {
        book_.Open(libraryFile_);
    } catch (const Exception& error) {
        Error(error.Message());
        return false;
    }
    Fill(-1);
    return true;
}

void TfrmIcon::Fill(int selectIndex)
{
    // Setting data and flags on an item already in the list emits itemChanged; without the flag,
    // Renamed would write names back to the file during the fill.
    filling_ = true;
    lvIcons->clear();
    for (int i = 0; i < book_.Count(); ++i) {
        const QString name = book_.Name(i);
        if (name.isEmpty())
            continue;  // removed
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(book_.Icon(i))), name, lvIcons);
        // With slot 1 removed, the second row holds index 2.
        item->setData(kIndexRole, i);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (i == selectIndex)
            lvIcons->setCurrentItem(item);
    }
    filling_ = false;
}

int TfrmIcon::SelectedIndex() const
{
    const QListWidgetItem* item = lvIcons->currentItem();
    // An item can stay current after its selection is cleared, so both are checked.
    return item && item->isSelected() ? item->data(kIndexRole).toInt() : -1;
}

void TfrmIcon::AddIcon()
{
    const QString file = kova::helpers::PromptOpenFile(QString(), QStringLiteral("Icons (*.ico)"));
    if (file.isEmpty())
        return;
    QImageReader reader(file, "ico");
    const QImage icon = reader.read();
    if (icon.isNull()) {
        Error(QStringLiteral("Az ikon nem olvasható: ") + QFileInfo(file).fileName());
        return;
    }
    try {
        // Add returns the new slot's index, which selects the new row. When it throws, Fill is not
        // reached and the old list stays.
        Fill(book_.Add(QFileInfo(file).fileName(), icon));
    } catch (const Exception& error) {
        Error(error.Message());
    }
}

void TfrmIcon::RemoveIcon()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    try {
        book_.Remove(index);
    } catch (const Exception& error) {
        Error(error.Message());
    }
    Fill(-1);
}

void TfrmIcon::Renamed(QListWidgetItem* item)
{
    if (filling_)
        return;
    const int index = item->data(kIndexRole).toInt();
    const QString name = item->text();
    try {
        // Refused here because the book takes a blank name as a removal.
        if (name.trimmed().isEmpty())
            throw Exception(QStringLiteral("Invalid name"));
        book_.Rename(index, name);
    } catch (const Exception& error) {
        Error(error.Message());
    }
    // The row shows what the file holds.
    filling_ = true;
    // This covers a refused rename as well as a name cut or altered by the file's encoding.
    // Calling Fill here instead would delete the item whose signal is being handled.
    item->setText(book_.Name(index));
    filling_ = false;
}

bool TfrmIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvIcons && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            if (QListWidgetItem* item = lvIcons->currentItem())
                lvIcons->editItem(item);
            // F2 is consumed even when there is no current item.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kbas
