// The task manager's small dialogs of single values: a notification
// subscription "Értesítés", a task's dates "Dátum" and a period "Időszak
// beállítás". Each takes its values as arguments and hands them back on OK;
// the callers store them.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TCustomSuperIO;
class TSuperIO;
class TXButton;

namespace tasks {

// "Értesítés": the user of a subscription and the events it hears of.
class TfrmMessage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMessage(QWidget* owner);
    ~TfrmMessage() override;

    // The ten boxes in the order of their bits (1, 2, 4, ... 512).
    static constexpr std::array<int32_t, 10> kBits = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

    void SetEventMask(int32_t mask);
    // 0xFFFF when all ten are ticked, else the sum of the ticked bits.
    int32_t GetEventMask() const;
    // "Bármely változás", "Állapotváltozás", "Események törlése".
    void TickAll();
    void TickStateChanges();
    void ClearEvents();

    QLabel* Label = nullptr;
    TSuperIO* edUser = nullptr;
    QGroupBox* gbEvents = nullptr;
    std::array<QCheckBox*, 10> Boxes{};
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void UpdateOk();
};

// The subscription of userId (-1: a new one, its user chosen here) to the
// events of the mask; on OK the user whose logon name the field shows (-1
// when none) and the mask.
bool EditNotification(int32_t& userId, int32_t& eventMask, QWidget* owner = nullptr);

// What the date dialog takes and returns: the task's fields.
struct TTaskDateValues {
    int32_t DateKind = 0;  // 0 absolute, 1 after the base's start, 2 after its completion
    TDateTime StartDate = 0;
    TDateTime BaseDate = 0;  // out only
    int32_t BaseTask = -1;
    double EstimatedDays = 0;
    double Shift = 0;
    bool CalculatedDuration = false;
    bool WorkDay = false;
};

// "Dátum": the start of a task, absolute or after another task of the project.
class TfrmTaskDate : public QDialog {
    Q_OBJECT
public:
    TfrmTaskDate(int32_t projectId, int32_t taskId, QWidget* owner);
    ~TfrmTaskDate() override;

    void SetDateKind(int32_t kind);
    void SetStartDate(TDateTime start);
    // Refuses the task itself and a task that follows it ("rsRecursiveLink");
    // a missing task raises "Nem található a(z) %d kódú feladat". Either way
    // the previous base task stays.
    void SetBaseTask(int32_t id);
    void SetBaseDate(TDateTime date);
    void SetReadOnly(bool readOnly);
    void SetCalculatedDuration(bool on);
    void Preset(const TTaskDateValues& values, bool readOnly);
    // The values on OK; "Érvénytlen dátum-típus" without a kind ticked.
    TTaskDateValues Values() const;
    int32_t DateKind() const;
    // Start + estimated days, over the work calendar's working days when
    // "&Munkanap" is ticked.
    TDateTime ExpectedEnd() const;

    QGroupBox* gbDate = nullptr;
    QRadioButton* rbAbsolute = nullptr;
    QRadioButton* rbRelStart = nullptr;
    QRadioButton* rbRelEnd = nullptr;
    QCheckBox* cbCalculated = nullptr;
    TSuperIO* edStart = nullptr;
    TSuperIO* edEnd = nullptr;
    TSuperIO* edDuration = nullptr;
    TSuperIO* edTask = nullptr;
    TSuperIO* edBaseDate = nullptr;
    TSuperIO* edShift = nullptr;
    QCheckBox* cbWorkDay = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void ShowEnd();
    void UpdateOk();
    void ChooseBaseTask();

    int32_t projectId_;
    int32_t taskId_;
    int32_t baseTask_ = -1;
    TDateTime baseDate_ = 0;
    double initialDuration_ = 0;
    bool filling_ = false;
};

// The date dialog on the values; true on OK with them changed.
bool EditTaskDate(int32_t projectId, int32_t taskId, TTaskDateValues& values, bool readOnly,
                  QWidget* owner = nullptr);

// "Időszak beállítás": from and to, to never earlier ("rsKezdoDatum").
class TppfrmIdoszak : public QDialog {
    Q_OBJECT
public:
    explicit TppfrmIdoszak(QWidget* owner);

    static bool Execute(TDateTime& dateFrom, TDateTime& dateTo, QWidget* owner = nullptr);

    QGroupBox* gbIdoszak = nullptr;
    TSuperIO* edKezdete = nullptr;
    TSuperIO* edVege = nullptr;
    TXButton* btnOk = nullptr;
    TXButton* btnCancel = nullptr;

private:
    void Accept();
};

} // namespace tasks
