// "Új esemény felvétel": the kind, the responsible user, the due date and the
// text of a new event or a reply, with the thread's earlier entries on
// "Előzmények".
#pragma once

#include "app/crm/events/PartnerEvents.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TfrmNewEvent : public QDialog {
    Q_OBJECT
public:
    enum TMode { FullMode, ReplyMode };

    explicit TfrmNewEvent(QWidget* parent = nullptr);

    // Fills the kinds (every one but the closing kind) and the responsible
    // users, each with its first item selected. No kind to choose raises
    // EBorvikaException "Nincs felvéve esemény ...". Reply mode hides the
    // kinds and starts in "Felelős".
    void Prepare(TMode mode, bool responsibleObligatory);
    // A row of "Előzmények".
    void AddHistory(const crmevents::TMessageObj& message, int kind, const std::uint8_t (&date)[4]);
    // What was chosen and typed.
    crmevents::TNewEvent Result() const;
    // Shown modally; true on "&Rendben", which refuses a due date that is no
    // date with "Hibás dátum".
    bool Run();

    static QString NoEventsText();

    QTabWidget* Pages = nullptr;
    QWidget* PanelEsemeny = nullptr;
    QComboBox* Esemeny = nullptr;
    QComboBox* Felelos = nullptr;
    TSuperIO* Hatarido = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTreeWidget* Elozmenyek = nullptr;
    TBtnRendben* BtnRendben = nullptr;
    TBtnPardon* BtnPardon = nullptr;
};
