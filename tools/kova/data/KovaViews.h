// The record files KOVA's statements read as tables: the partner file of the
// year, the task manager's nodes and the program's users and their groups,
// as views over the stored record bytes with the columns KOVA names. The
// columns come from the data dictionary (schema/Tables.h); texts are decoded
// from the records' code page, trailing blanks cut.
//
//   UGYFEL<yy>  kod, nev, irsz, cim (the city), cim1 (the street)
//   PPNODE      NodeID, Caption, UserID
//   USERSNAM    ID, LogonNam, LongName, Email, Enabled, Outoffic (a time
//               stamp, NULL when not out of office), ObjType
//   USERSSTR    UserID, ParentID, SType
//
// Statements name them without a schema. On SQLite they are TEMP views of
// the engine's connection (a stored view cannot name another store), the
// record files' stores kept on the connection while the object lives; on a
// server they are views in `kova`, made again by each workstation that
// makes them.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SqlRecordTablePin;
}

namespace kova::data {

struct KovaViewSources {
    QString installationRoot;  // the folder of KOVA's store
    QString companyFolder;     // UGYFEL<yy>.BDT, PPNODE.BDT
    QString programFolder;     // USERSNAM.DAT, USERSSTR.DAT
    QString yearSuffix;        // the year's two digits
};

class TKovaViews {
public:
    // Makes the views; a record file the engine cannot open, or a suffix
    // other than two digits, raises EKovaException.
    explicit TKovaViews(const KovaViewSources& sources);
    ~TKovaViews();
    TKovaViews(const TKovaViews&) = delete;
    TKovaViews& operator=(const TKovaViews&) = delete;

    // The partner view's name, "UGYFEL" and the suffix.
    const QString& PartnerView() const { return partnerView_; }

private:
    void DropTemporary();

    std::string root_;
    bool server_ = false;
    QString partnerView_;
    std::vector<std::string> madeTemporary_;
    std::vector<std::unique_ptr<engine::SqlRecordTablePin>> pins_;
};

}  // namespace kova::data
