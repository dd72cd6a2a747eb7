// The store of designed lists: the list headers (LISFEJ), the templates of a
// list (LISTMP, named parameter sets), each template's cell overrides
// (LISTET) and one workbook per list in the folder DESLIST of the company.
// Every designer, runner and command-file call makes its own; the engine
// (TDesignCom) reaches storage only through it. Each write runs in one
// record transaction; a workbook is written beside the old one and takes
// its place only after the commit, so a failed save changes nothing.
#pragma once

#include "app/designedlists/engine/DesignText.h"
#include "schema/records/LISTMP.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace designedlists {

// The parameters of a template, and what one cell's evaluation reads.
struct TDesignParams {
    QString Cikk;
    double DatumTol = 0;
    double DatumIg = 0;
    QString Partner;
    QString Munkaszam;
    QString Fkv;
    uint16_t Mozgaskod = 0;
};

// The parameters of one cell of a template; a blank text or a zero date
// or movement code leaves the template's value in force.
struct TCellData : TDesignParams {
    int32_t Col = 0;
    int32_t Row = 0;
    QString Altalanos;
};

// The parameter fields of a template (LISTMP) or cell (LISTET) record, which
// name them alike.
template <typename Record>
void PutParamFields(const TDesignParams& params, Record& record)
{
    PutDbText(record.cikk, params.Cikk);
    record.datumtol = params.DatumTol;
    record.datumig = params.DatumIg;
    PutDbText(record.partner, params.Partner);
    PutDbText(record.muszam, params.Munkaszam);
    PutDbText(record.fkv, params.Fkv);
    record.mozgas = params.Mozgaskod;
}
// The cells of a template by (column, row).
using TCellTable = std::map<std::pair<int32_t, int32_t>, TCellData>;

// A general text longer than this is not read back.
constexpr int kMaxGeneralText = 58368;
constexpr int kCellFixedLength = 168;

class TDM {
public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    TTopMan& Man() { return *man_; }

    // Read only, opened once and kept.
    TTopFile* Ctorzs();
    TTopFile* Mozgas();
    TTopFile* Akeszl();
    TTopFile* Szalit();
    TTopFile* Specar();
    TTopFile* Deviza();
    TTopFile* Muszam();
    TTopFile* Szamla();
    TTopFile* Ugyfel();

    // Lookups of the table manager; a missing record raises its text.
    void FindArticle(const QString& code, void* rec);
    void FindList(int32_t id, void* rec);
    void FindMovementCode(uint16_t code, void* rec);
    void FindJobNumber(const QString& code, void* rec);
    void FindPartner(const QString& code, void* rec);
    void FindAccount(const QString& code, void* rec);

    int32_t NextListId();
    int32_t NextTemplateId();
    // "A0000001.vts" for the first list, then the greatest stored name + 1.
    QString NextWorkbookFileName();

    // Trimmed names with their ids, sorted by name.
    std::vector<std::pair<QString, int32_t>> ListNames();
    // The list's templates in template-id order.
    std::vector<std::pair<QString, int32_t>> TemplateNames(int32_t listId);
    bool ListNameExists(const QString& name);
    bool ListExists(int32_t id);
    bool TemplateNameExists(int32_t listId, const QString& name);
    // The id of the named list, else the next new id.
    int32_t ListIdOfName(const QString& name);
    int32_t TemplateIdOfName(int32_t listId, const QString& name);

    // The name asked of the user; empty when cancelled or left empty.
    static QString AskName(const QString& defaultName, bool isTemplate);

    // The workbook folder is made on demand ("Hiba a %s mappa létrehozása
    // közben" when it cannot be). A stored name that is no plain file name
    // refuses the list as damaged, before any file is touched.
    QString WorkbookPath(const QString& fileName);
    QString WorkbookPathOfList(int32_t listId);

    void LoadList(TF1Book6& book, int32_t listId, QString& name);
    void SaveList(TF1Book6& book, int32_t listId, const QString& name);
    static void PrepareBook(TF1Book6& book);

    void LoadTemplate(int32_t listId, int32_t templateId, QString& name, schema::LISTMP_Record& record,
                      TCellTable& cells);
    void SaveTemplate(int32_t listId, int32_t templateId, const schema::LISTMP_Record& record, const QString& name,
                      const TCellTable& cells);
    void DeleteTemplate(int32_t listId, int32_t templateId);
    void DeleteCellRecords(int32_t listId, int32_t templateId);
    // Every template of one list copied under another with new ids counting
    // up from the next free one, each with its cells, in one transaction;
    // a failed insert raises "Hiba a mentés közben" and copies nothing.
    void CopyTemplates(int32_t fromListId, int32_t toListId);
    // The list's cells, templates and header in one transaction, then its
    // workbook file.
    void DeleteList(int32_t listId);

    TTopFile* Lisfej();
    TTopFile* Listmp();
    TTopFile* Listet();

private:
    // The first request opens the table read only; the manager's cache
    // hands that file to every later request.
    template <typename Accessor>
    TTopFile* ReadOnly(Accessor accessor);

    std::unique_ptr<TTopMan> man_;
};

} // namespace designedlists
