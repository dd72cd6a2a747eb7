// The pick list of a listing window's "&Lista" for one kind of code (the
// account list, the job-number list): made at its first use, opened at the
// first record not below the typed code, and its choice put back, trimmed,
// into the field that opened it when the window is active again.
#pragma once

#include <QByteArray>
#include <QPointer>

#include <functional>

class QWidget;
class TBlstd;
class TSuperIO;
class TTopFile;
class TTopMan;

namespace ledger {

class TCodePick {
public:
    // The list's grid; its form is made with the window as owner.
    using TMakeList = std::function<TBlstd*(QWidget* owner)>;
    TCodePick(QWidget* owner, TTopFile& file, int codeLength, int recordLength, TMakeList makeList);
    // The chart of accounts, every account offered.
    static TCodePick Accounts(QWidget* owner, TTopMan& man);
    // The job numbers.
    static TCodePick Jobs(QWidget* owner, TTopMan& man);

    void Open(TSuperIO* field);
    // On the window's activation.
    void TakeChoice();

private:
    QWidget* owner_;
    TTopFile& file_;
    int codeLength_;
    int recordLength_;
    TMakeList makeList_;
    TBlstd* list_ = nullptr; // its form owned by the window
    QPointer<TSuperIO> field_;
    QByteArray chosen_;
};

} // namespace ledger
