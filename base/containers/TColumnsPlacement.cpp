#include "base/containers/TColumnsPlacement.h"

#include "base/containers/TfrmColumnsPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "platform/RegistryStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QtEndian>

namespace {

QByteArray Encode(const TColumnDefinition& d)
{
    QByteArray bytes(TColumnDefinition::Size, ' ');
    qToLittleEndian(d.Id, bytes.data());
    const QByteArray caption = ToCp1250(d.Caption).left(TColumnDefinition::CaptionLength);
    bytes.replace(4, caption.size(), caption);
    bytes[44] = static_cast<char>(d.Visible);
    bytes[45] = static_cast<char>(d.Alignment);
    qToLittleEndian(d.Width, bytes.data() + 46);
    bytes[50] = d.AlwaysVisible ? 1 : 0;
    return bytes;
}

Qt::Alignment QtAlignment(int alignment)
{
    return alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

int SystemAlignment(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight ? 1 : (alignment & Qt::AlignHCenter ? 2 : 0);
}

}  // namespace

TColumnsPlacement::TColumnsPlacement(QWidget* form)
    : QObject(form), dialog_(new TfrmColumnsPlacement(form)), formName_(form->objectName())
{
    form->installEventFilter(this);
}

TColumnsPlacement::~TColumnsPlacement() = default;

bool TColumnsPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        SaveLayout();
    return false;
}

QString TColumnsPlacement::ValueName() const
{
    const QString view = view_ ? view_->objectName() : QString();
    return QStringLiteral("TColumnsPlacement.") + (formName_.isEmpty() ? view : formName_ + u'.' + view);
}

void TColumnsPlacement::SetListView(QTreeWidget* view)
{
    if (view == view_)
        return;
    view_ = view;
    Reload();
    AddViewColumns();
    Apply(true);
}

void TColumnsPlacement::SetOnChange(std::function<void(TColumnsPlacement*)> handler)
{
    onChange_ = std::move(handler);
    Apply(true);
}

void TColumnsPlacement::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active) {
        ClearDefinitions();
        Reload();
        AddViewColumns();
        Apply(true);
    }
}

void TColumnsPlacement::AddColumn(qint32 id, const QString& caption, bool visible, int alignment, int width)
{
    if (IndexOfId(id) >= 0)
        return;
    TColumnDefinition d;
    d.Id = id;
    d.Caption = caption.left(TColumnDefinition::CaptionLength).leftJustified(TColumnDefinition::CaptionLength);
    d.AlwaysVisible = caption.startsWith(u'*');
    d.Visible = (visible || d.AlwaysVisible) ? 1 : 0;
    d.Alignment = static_cast<quint8>(alignment);
    d.Width = width != 0 ? width : static_cast<qint32>(d.Caption.trimmed().size()) * 8;
    dialog_->Append(d);
}

void TColumnsPlacement::AddViewColumns()
{
    if (!active_ || !view_)
        return;
    QTreeWidgetItem* header = view_->headerItem();
    for (int i = 0; i < view_->columnCount(); ++i)
        AddColumn(i, header->text(i), true, SystemAlignment(Qt::Alignment(header->textAlignment(i))), view_->columnWidth(i));
}

void TColumnsPlacement::ClearDefinitions() { dialog_->Clear(); }
int TColumnsPlacement::GetCount() const { return dialog_->Count(); }
TColumnDefinition TColumnsPlacement::GetDefinition(int index) const { return dialog_->Definition(index); }

int TColumnsPlacement::GetVisibleCount() const
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        count += GetDefinition(i).Visible ? 1 : 0;
    return count;
}

int TColumnsPlacement::VisibleToIndex(int visibleIndex) const
{
    int seen = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetDefinition(i).Visible && seen++ == visibleIndex)
            return i;
    return -1;
}

qint32 TColumnsPlacement::GetColumnId(int visibleIndex) const { return GetDefinition(VisibleToIndex(visibleIndex)).Id; }

QString TColumnsPlacement::GetCaption(int visibleIndex) const
{
    QString caption = GetDefinition(VisibleToIndex(visibleIndex)).Caption.trimmed();
    if (caption.startsWith(u'*'))
        caption.remove(0, 1);
    return caption;
}

int TColumnsPlacement::GetAlignment(int visibleIndex) const { return GetDefinition(VisibleToIndex(visibleIndex)).Alignment; }

int TColumnsPlacement::GetWidth(int visibleIndex) const
{
    const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 4096;
    return qBound(0, static_cast<int>(GetDefinition(VisibleToIndex(visibleIndex)).Width), screenWidth);
}

int TColumnsPlacement::IndexOfId(qint32 id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetDefinition(i).Id == id)
            return i;
    return -1;
}

int TColumnsPlacement::IndexOfVisibleId(qint32 id) const
{
    for (int k = 0; k < GetVisibleCount(); ++k)
        if (GetColumnId(k) == id)
            return k;
    return -1;
}

QString TColumnsPlacement::GetCellText(qint32 id, int itemIndex) const
{
    const int column = IndexOfVisibleId(id);
    if (!view_ || column < 0 || itemIndex < 0 || itemIndex >= view_->topLevelItemCount())
        return {};
    return view_->topLevelItem(itemIndex)->text(column);
}

void TColumnsPlacement::Reload()
{
    const auto value = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(UserRegKey, ValueName());
    if (!value || value->Data.size() < 4 || qFromLittleEndian<qint32>(value->Data.constData()) != Version)
        return;
    const QByteArray& bytes = value->Data;
    for (int at = 4; at + TColumnDefinition::Size <= bytes.size(); at += TColumnDefinition::Size) {
        const char* d = bytes.constData() + at;
        AddColumn(qFromLittleEndian<qint32>(d), FromCp1250(QByteArrayView(d + 4, TColumnDefinition::CaptionLength)).trimmed(),
                  d[44] != 0, static_cast<quint8>(d[45]), qFromLittleEndian<qint32>(d + 46));
    }
}

void TColumnsPlacement::TakeWidths()
{
    if (!view_)
        return;
    for (int k = 0; k < GetVisibleCount() && k < view_->columnCount(); ++k) {
        const int index = VisibleToIndex(k);
        TColumnDefinition d = GetDefinition(index);
        d.Width = view_->columnWidth(k);
        dialog_->SetDefinition(index, d);
    }
}

void TColumnsPlacement::SaveLayout()
{
    TakeWidths();
    QByteArray bytes(4, '\0');
    qToLittleEndian(Version, bytes.data());
    for (int i = 0; i < GetCount(); ++i)
        bytes += Encode(GetDefinition(i));
    PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteBinary(UserRegKey, ValueName(), bytes);
}

void TColumnsPlacement::Apply(bool rebuild)
{
    if (rebuild && view_)
        ApplyToListView();
    if (onChange_)
        onChange_(this);
}

void TColumnsPlacement::ApplyToListView()
{
    view_->setUpdatesEnabled(false);
    view_->clear();
    const int count = GetVisibleCount();
    view_->setColumnCount(count);
    QStringList captions;
    for (int k = 0; k < count; ++k)
        captions << GetCaption(k);
    view_->setHeaderLabels(captions);
    for (int k = 0; k < count; ++k) {
        view_->headerItem()->setTextAlignment(k, QtAlignment(GetAlignment(k)));
        view_->setColumnWidth(k, GetWidth(k));
    }
    view_->setUpdatesEnabled(true);
}

void TColumnsPlacement::Execute()
{
    TakeWidths();
    ShowModalScripted(dialog_);
    Apply(true);
}
