#include "base/containers/TfrmColumnsPlacement.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(TColumnDefinition)

TfrmColumnsPlacement::TfrmColumnsPlacement(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmColumnsPlacement"));
    setWindowTitle(QStringLiteral("Oszlopok"));
    setMinimumSize(230, 200);
    auto* layout = new QHBoxLayout(this);
    clbOszlopok = new QListWidget(this);
    clbOszlopok->setObjectName(QStringLiteral("clbOszlopok"));
    clbOszlopok->setDragDropMode(QAbstractItemView::InternalMove);
    clbOszlopok->installEventFilter(this);
    layout->addWidget(clbOszlopok);
    auto* buttons = new QVBoxLayout;
    btnElore = new TXButton(this);
    btnElore->setText(QStringLiteral("&Előre"));
    btnElore->SetBitmap(QStringLiteral("BTNNYILFEL"));
    btnHatra = new TXButton(this);
    btnHatra->setText(QStringLiteral("&Hátra"));
    btnHatra->SetBitmap(QStringLiteral("BTNNYILLE"));
    btnRendben = new TXButton(this);
    btnRendben->setText(QStringLiteral("&Rendben"));
    btnRendben->SetHotKey(Qt::Key_Escape);
    btnRendben->ModalResult = mrOk;
    buttons->addWidget(btnElore);
    buttons->addWidget(btnHatra);
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    layout->addLayout(buttons);
    connect(btnElore, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnHatra, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(clbOszlopok, &QListWidget::itemChanged, this, &TfrmColumnsPlacement::ItemChecked);
    LoadFormPlacement(this);
}

TfrmColumnsPlacement::~TfrmColumnsPlacement()
{
    SaveFormPlacement(this);
}

void TfrmColumnsPlacement::Append(const TColumnDefinition& definition)
{
    QString text = definition.Caption.trimmed();
    if (text.startsWith(u'*'))
        text.remove(0, 1);
    auto* item = new QListWidgetItem(text);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsDropEnabled);
    item->setData(Qt::UserRole, QVariant::fromValue(definition));
    const QSignalBlocker blocker(clbOszlopok);
    item->setCheckState(definition.AlwaysVisible ? Qt::PartiallyChecked
                                                 : (definition.Visible ? Qt::Checked : Qt::Unchecked));
    clbOszlopok->addItem(item);
    clbOszlopok->setCurrentRow(0);
}

TColumnDefinition TfrmColumnsPlacement::Definition(int index) const
{
    return clbOszlopok->item(index)->data(Qt::UserRole).value<TColumnDefinition>();
}

void TfrmColumnsPlacement::SetDefinition(int index, const TColumnDefinition& definition)
{
    const QSignalBlocker blocker(clbOszlopok);
    clbOszlopok->item(index)->setData(Qt::UserRole, QVariant::fromValue(definition));
}

int TfrmColumnsPlacement::Count() const { return clbOszlopok->count(); }
void TfrmColumnsPlacement::Clear() { clbOszlopok->clear(); }

void TfrmColumnsPlacement::MoveSelected(int delta)
{
    const int from = clbOszlopok->currentRow();
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= clbOszlopok->count())
        return;
    const QSignalBlocker blocker(clbOszlopok);
    QListWidgetItem* item = clbOszlopok->takeItem(from);
    clbOszlopok->insertItem(to, item);
    clbOszlopok->setCurrentRow(to);
}

void TfrmColumnsPlacement::ItemChecked(QListWidgetItem* item)
{
    const int index = clbOszlopok->row(item);
    TColumnDefinition definition = Definition(index);
    if (definition.AlwaysVisible && item->checkState() != Qt::PartiallyChecked) {
        const QSignalBlocker blocker(clbOszlopok);
        item->setCheckState(Qt::PartiallyChecked);
    }
    definition.Visible = item->checkState() == Qt::Unchecked ? 0 : 1;
    SetDefinition(index, definition);
}

bool TfrmColumnsPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clbOszlopok && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
