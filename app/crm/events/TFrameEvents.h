// The events frame of a partner: its contact log as a tree of threads
// (events, their replies and a closing entry), the text of the focused one,
// "Új esemény", "Válasz" and "Lezárás", the kind filter and the closed
// threads on request. The partner card and the partner manager show it.
//
// A partner's events of every year are read by a worker on a table manager
// of its own into a table of its own, which it hands over finished; the
// frame writes through a manager that stays on the business year. An event
// written while a load runs is kept in the frame's table and added to the
// handed-over one unless that already holds it, so it shows once.
#pragma once

#include "app/crm/events/PartnerEvents.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QIcon>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QToolButton;
class QTreeView;
class TEventsLoadThread;
class TTerm;
class TTopMan;

// The tree over the frame's table: each item holds a copy of its node.
class TEventTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TColumn { colText, colDate, colTime, colDue, colRecorder, colResponsible, colKind, ColumnCount };

    struct TItem {
        crmevents::TEventNode Node;
        TItem* Parent = nullptr;
        std::vector<std::unique_ptr<TItem>> Children;
        // Its replies were added; one without them takes them all when opened.
        bool Populated = false;
        int Level = 0;
    };

    explicit TEventTreeModel(QObject* parent = nullptr);

    void SetTable(crmevents::TEventTable* table) { table_ = table; }
    // The top-level events that pass (closed ones only when shown) with
    // their replies of the kind (0: every kind); a reply of another kind is
    // left out with its own replies.
    void Build(bool showClosed, int kind);
    void Clear();
    // Appends the node under the item of the index (the root for none).
    QModelIndex Append(const QModelIndex& parent, const crmevents::TEventNode& node);
    TItem* ItemOf(const QModelIndex& index) const;
    // The top-level item of the index's thread.
    TItem* TopOf(const QModelIndex& index) const;
    void SetIcons(const QIcon& top, const QIcon& reply, const QIcon& closing, int closingKind);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void AddReplies(TItem& item, int kind);
    QModelIndex IndexOf(const TItem* item) const;

    crmevents::TEventTable* table_ = nullptr;
    TItem root_;
    QIcon icons_[3];
    int closingKind_ = 0;
};

class TFrameEvents : public QFrame {
    Q_OBJECT
public:
    explicit TFrameEvents(QWidget* parent = nullptr);
    ~TFrameEvents() override;

    // Once, after creation: the term to write through (none: one of the
    // frame's own), the kind filter and the images.
    void Setup(TTerm* term = nullptr);
    // Stops a running load, empties the tree and loads the partner's events.
    void SetPartner(const QByteArray& code);
    // Before the frame goes: stops the load and frees what it holds.
    void Shutdown();
    // Builds the tree again from the table by the filter and the closed switch.
    void ReloadTree();
    bool Loading() const { return loader_ != nullptr; }
    const QByteArray& Partner() const { return partner_; }

    // "Új esemény", "Válasz" and "Lezárás". "Lezárás" without a closing kind
    // raises EBorvikaException with NoLogCloseText.
    void NewEvent();
    void Reply();
    void CloseThread();
    static QString NoLogCloseText();

    crmevents::TEventTable& Table() { return *table_; }
    TEventTreeModel* Model() const { return model_; }

    QTreeView* VirtualStringTree_Events = nullptr;
    QAction* LezartEsemenyek = nullptr;
    QGroupBox* Notesz = nullptr;
    QPlainTextEdit* NoteszMemo = nullptr;
    QToolButton* BtnNotesz = nullptr;
    QToolButton* BtnNew = nullptr;
    QToolButton* BtnReplay = nullptr;
    QToolButton* BtnClose = nullptr;
    QAction* Action_New = nullptr;
    QAction* Action_Replay = nullptr;
    QAction* Action_Close = nullptr;
    QComboBox* Esemenyek = nullptr;

signals:
    // The handed-over events are in the tree.
    void LoadFinished();

private:
    void StopLoader();
    void LoadDone(quint64 generation);
    void FocusChanged();
    // The written event into the table and, under the parent, into the tree.
    void AddEventToTree(const QModelIndex& parent);
    // Runs the dialog and writes what it gives; false when cancelled or refused.
    bool AskAndWrite(int mode, const QModelIndex& answered, int kind);
    QModelIndex Focused() const;

    QByteArray partner_;
    TTerm* term_ = nullptr;
    std::unique_ptr<TTerm> ownTerm_;
    // Always on the business year: the writes' manager.
    std::unique_ptr<TTopMan> writeMan_;
    std::unique_ptr<crmevents::TEventTable> table_;
    std::unique_ptr<TEventsLoadThread> loader_;
    quint64 generation_ = 0;
    TEventTreeModel* model_ = nullptr;
};
