// The "&Lista" of a code field: a pick list made at its first use, opened
// at the field's code, whose choice the pick takes itself when its owner
// window is activated again (an event filter on the owner) and puts into
// the field that opened it, trimmed, or hands to a window's own callback.
// TCodePickTable binds a window's code fields to their picks, so that
// "&Lista" opens the pick of the field left last.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QWidget;
class TBlstd;
class TSuperIO;
class TTopMan;

namespace picklists {

// A pick list as the pick drives it: its grid, bound by the maker to its
// record file, and the form's own way of showing it where it has one (the
// article list hands back the stored record, not its display row).
struct TPickList {
    TPickList(TBlstd* grid, std::function<void(void* record)> show = {}) : grid(grid), show(std::move(show)) {}
    TBlstd* grid;
    std::function<void(void* record)> show;
};

class TCodePick : public QObject {
    Q_OBJECT
public:
    // The list's form is made with the owner window as its owner.
    using TMakeList = std::function<TPickList(QWidget* owner)>;
    using TChosen = std::function<void(const QByteArray& record)>;

    // The pick belongs to the owner (a child object of it). A codeLength of
    // 0 is a list whose key is no typed code: it opens where it was left and
    // its choice goes to the chosen callback only.
    TCodePick(QWidget* owner, int codeLength, int recordLength, TMakeList makeList);
    // The chart of accounts, every account offered.
    static TCodePick* Accounts(QWidget* owner, TTopMan& man);
    // The job numbers.
    static TCodePick* Jobs(QWidget* owner, TTopMan& man);
    // The partners.
    static TCodePick* Partners(QWidget* owner, TTopMan& man);

    // Called with the chosen record instead of putting its code into the
    // field; the field still gets the focus.
    void SetOnChosen(TChosen chosen) { chosen_ = std::move(chosen); }
    // The key bytes before the code (a voucher type of a list of one type).
    void SetKeyPrefix(const QByteArray& prefix) { prefix_ = prefix; }

    // The code a chosen record begins with, trimmed.
    QString Code(const QByteArray& record) const;

    // Opens the list at the field's code, for the field.
    void Open(TSuperIO* field);
    // Opens the list at code, for no field: the chosen callback takes the choice.
    void OpenAt(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QString& code);
    void TakeChoice();

    QWidget* owner_;
    int codeLength_;
    int recordLength_;
    TMakeList makeList_;
    TChosen chosen_;
    QByteArray prefix_;
    QPointer<TBlstd> grid_;  // its form owned by the owner window
    std::function<void(void* record)> show_;
    QPointer<TSuperIO> field_;
    bool forField_ = false;
    QByteArray record_;
};

// A window's code fields and the pick each opens.
class TCodePickTable {
public:
    TCodePickTable() = default;
    TCodePickTable(std::initializer_list<std::pair<TSuperIO*, TCodePick*>> rows) : rows_(rows) {}
    void Add(TSuperIO* field, TCodePick* pick) { rows_.emplace_back(field, pick); }
    // Opens the pick of the field left last for it; false when that field is
    // none of the table's.
    bool OpenForLastField() const;

private:
    std::vector<std::pair<TSuperIO*, TCodePick*>> rows_;
};

} // namespace picklists
