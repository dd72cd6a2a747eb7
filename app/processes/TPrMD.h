// The process manager's data module: the record files its window and
// dialogs read and write, all in the company's data folder, and the
// employee file opened on first use. The window owns it.
#pragma once

#include <memory>

class TTopFile;
class TTopBizfej;
class TTopBiztet;

namespace processes {

class TPrMD {
public:
    // Opens the files (raising as a record file does when one cannot be).
    TPrMD();
    ~TPrMD();
    TPrMD(const TPrMD&) = delete;
    TPrMD& operator=(const TPrMD&) = delete;

    TTopFile& bProFej() { return *proFej_; }
    TTopFile& bProTet() { return *proTet_; }
    // A second cursor on the items, read-only: a walk of bProTet keeps its
    // place while this one follows chains.
    TTopFile& bProTet2() { return *proTet2_; }
    TTopFile& bProHiv() { return *proHiv_; }
    TTopBizfej& Bizfej() { return *bizfej_; }
    TTopBiztet& Biztet() { return *biztet_; }
    TTopFile& Ugyfel() { return *ugyfel_; }

    // The employee master of the current validity scope ("mtorzs.bdt" in
    // the scope's folder, else in the data folder), opened on the first
    // call and the same file on every later one. A missing file raises the
    // scope lookup's EBorvikaException.
    TTopFile& EmployeeFile();

private:
    std::unique_ptr<TTopFile> proFej_, proTet_, proTet2_, proHiv_, ugyfel_;
    std::unique_ptr<TTopBizfej> bizfej_;
    std::unique_ptr<TTopBiztet> biztet_;
    std::unique_ptr<TTopFile> employees_;
};

} // namespace processes
