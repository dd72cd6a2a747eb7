// Lets the user choose which columns of a report-style list a window shows,
// in which order and how wide, and keeps the choice per window and list in
// the user's registry key ("TColumnsPlacement." + form + "." + list: version
// 2, then one 51-byte definition per column). The owning window fills the
// rows itself whenever OnChange says that the columns changed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QTreeWidget;
class TfrmColumnsPlacement;

struct TColumnDefinition {
    static constexpr int Size = 51;
    static constexpr int CaptionLength = 40;
    qint32 Id = 0;
    QString Caption;  // blank-padded to 40; a leading "*" marks an always-visible column
    quint8 Visible = 1;
    quint8 Alignment = 0;  // 0 left, 1 right, 2 centred
    qint32 Width = 0;
    bool AlwaysVisible = false;
};

class TColumnsPlacement : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 Version = 2;

    // Saves the layout when the form closes.
    explicit TColumnsPlacement(QWidget* form);
    ~TColumnsPlacement() override;

    void SetListView(QTreeWidget* view);
    void SetOnChange(std::function<void(TColumnsPlacement*)> handler);
    bool Active() const { return active_; }
    void SetActive(bool active);

    void AddColumn(qint32 id, const QString& caption, bool visible, int alignment, int width);
    void AddViewColumns();
    void ClearDefinitions();
    int GetCount() const;
    TColumnDefinition GetDefinition(int index) const;
    int GetVisibleCount() const;
    qint32 GetColumnId(int visibleIndex) const;
    QString GetCaption(int visibleIndex) const;
    int GetAlignment(int visibleIndex) const;
    int GetWidth(int visibleIndex) const;
    int IndexOfId(qint32 id) const;
    int IndexOfVisibleId(qint32 id) const;
    QString GetCellText(qint32 id, int itemIndex) const;

    void Reload();
    void TakeWidths();
    void SaveLayout();
    void Apply(bool rebuild);
    void ApplyToListView();
    void Execute();

    QString ValueName() const;
    TfrmColumnsPlacement* Dialog() const { return dialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int VisibleToIndex(int visibleIndex) const;

    bool active_ = true;
    QPointer<QTreeWidget> view_;
    std::function<void(TColumnsPlacement*)> onChange_;
    TfrmColumnsPlacement* dialog_;
    QString formName_;
};
