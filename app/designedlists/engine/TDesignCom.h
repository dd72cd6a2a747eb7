// The engine of designed lists: the function table, the current list and
// template with their parameters and cell overrides, the evaluation of one
// cell text (references, calls, groups and arithmetic), the evaluation order
// with its recursion test, and the business functions (DesignFunctions.cpp).
// The designer and the runner own one each, a command file makes one per
// call. The run itself (worker thread, sheet viewer) lives with the windows
// (app/designedlists/TDesignRun.h); while it runs, the engine reads the
// design entries from the copy the run took at its start, never from the
// workbook the window thread owns.
#pragma once

#include "app/designedlists/engine/TDM.h"
#include "schema/records/LISTMP.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace designedlists {

struct TSysFunctionRecord {
    QString Name;
    uint8_t Kind = 0;  // 0 takes parameters, 1 a list property
    QString Description;
};

// The dispatch codes: a function's position in the table.
enum TFunctionCode : int {
    kCikkCsoportFirst, kCikkCsoportNext, kSzamlaEgyenleg, kLejartBizonylatVevo, kLejartBizonylatSzallito,
    kLejartBizonylatVevoKizaro, kLejartBizonylatSzallitoKizaro, kSzamlaEgyenlegP, kIdoaranyosSzamlaEgyenleg,
    kKorositottKintlevosegKonyvel, kKorositottKintlevosegMenedzser, kNev, kKeszletertek, kKeszletertekIg,
    kTermelesJellemzo1, kEgysegar, kListaDatumtol, kListaDatumig, kListaPartner, kListaMunkaszam,
    kListaMozgaskod, kListaCikk, kListaFkv, kEladottMennyisegMozgas, kEladottErtekMozgas, kElabe, kKonstans,
    kFunctionCount
};

struct TEffectiveParams : TDesignParams {
    QString Altalanos;
};

struct TOrderEntry {
    QString Text;
    int Row = 0;
    int Col = 0;
};

// Design entries by (row, column).
using TDesignEntries = std::map<std::pair<int, int>, QString>;

class TDesignCom {
public:
    TDesignCom();
    virtual ~TDesignCom();
    TDesignCom(const TDesignCom&) = delete;
    TDesignCom& operator=(const TDesignCom&) = delete;

    // Binds the store: the recent lists take their ids from it, the private
    // record handles are opened through its table manager.
    void SetDataModule(TDM* dm);
    TDM* DataModule() const { return dm_; }
    void SetBook(TF1Book6* book);
    TF1Book6* Book() const { return book_; }

    virtual void RegisterFunctions();
    virtual void AfterRun() {}
    // Raises EBorvikaException "Érvénytelen függvény-név (%s)" for a name
    // not in the table, and the functions' own errors.
    virtual QString CallFunction(const QString& name, const QStringList& parameters);

    // One cell text with the cell's effective parameters; raises what the
    // functions raise and what a group's arithmetic refuses.
    QString EvaluateCell(const QString& text, int row, int col);

    // True when every expression cell could be ordered; otherwise asks
    // whether to show the recursive cells (ShowRecursiveCells on Yes).
    bool BuildEvaluationOrder();
    const std::vector<TOrderEntry>& Order() const { return order_; }
    const std::vector<TOrderEntry>& Pending() const { return pending_; }
    bool IsOrderedCell(int row, int col) const;
    QString CellText(int row, int col) const;
    QString CellTextByName(const QString& cellName) const;

    // The entries of every used cell of the design workbook.
    TDesignEntries CopyDesignEntries() const;
    // While set, references read these entries instead of the workbook.
    void UseDesignEntries(const TDesignEntries* entries) { entries_ = entries; }
    // While set, failures of bare names are collected here.
    void CollectMessages(QStringList* messages) { messages_ = messages; }

    // The display names of the function kinds, by kind.
    static QStringList KindNames();
    QStringList FunctionNames(int kind) const;
    QString FunctionDescription(const QString& name) const;
    const std::vector<TSysFunctionRecord>& Functions() const { return functions_; }
    // The function catalogue; the windows' engine opens it.
    virtual void ShowFunctionNotes() {}

    // Recent lists, newest first, at most nine, kept in the user registry.
    const std::vector<std::pair<QString, int32_t>>& RecentLists() const { return recent_; }
    void AddRecentList(const QString& name, int32_t id);

    // Lists and templates of the store, as the designer and the runner use them.
    void OpenList(int32_t listId);
    void NewList();
    // Under the list id and name the window set; the order is built again.
    void SaveList();
    void DeleteList(int32_t listId);
    // -1 opens a new template.
    void OpenTemplate(int32_t templateId);
    void NewTemplate();
    void SaveTemplate();
    void DeleteTemplate(int32_t templateId);
    void CopyTemplates(int32_t fromListId, int32_t toListId);

    // The cell parameters of the current template.
    void SetCellData(const TCellData& cell);
    bool GetCellData(int row, int col, TCellData& cell) const;
    void DeleteCellData(int row, int col);
    // After a row or column was inserted or deleted at the workbook's
    // current row or column: every template of the list follows.
    enum TShiftKind { RowInserted, RowDeleted, ColInserted, ColDeleted };
    void ShiftCellData(TShiftKind kind);
    // The records of every cell of the workbook's selection, in every
    // template of the list.
    void ClearSelectedCellData();
    // Opens each template of the list in turn, lets the step change its
    // cells and stores it; the template open before is open again afterwards.
    void ForEachTemplate(const std::function<void(TCellTable&)>& step);

    // The current list and template.
    int32_t ListId = -1;
    QString ListName;
    int32_t TemplateId = -1;
    QString TemplateName;
    TDesignParams Template;
    TCellTable Cells;
    // What the functions read while one cell is evaluated; a command-file
    // call sets it directly.
    TEffectiveParams Effective;
    int CurrentRow = 0;
    int CurrentCol = 0;
    // The runner shows literal cells without their "~".
    bool StripLiteralPrefix = false;
    // A command-file call: the ageing functions take their interval from
    // the general text itself.
    bool ScriptMode = false;

protected:
    // The cells left pending, shown by the windows' engine.
    virtual void ShowRecursiveCells() {}

private:
    QString DesignEntry(int row, int col) const;
    QString ExpandReferences(const QString& text) const;
    QString ResolveBareNames(const QString& text);
    QString RunCall(const QString& callText);
    void SetEffectiveParams(int row, int col);
    void ReadRecentLists();
    void WriteRecentLists() const;

    // The business functions (DesignFunctions.cpp).
    QString GroupFirst(const QStringList& parameters);
    QString GroupNext(const QStringList& parameters);
    QString AccountBalance(bool timeProportional);
    QString AccountListBalance();
    QString OverdueVouchers(int side, bool excluding);
    QString AgedReceivables(bool withLimit);
    QString ObjectName();
    QString StockValue();
    QString StockValueUntil();
    QString ProductionValue();
    QString UnitPrice();
    QString CostOfSales();
    QString SoldByMovement(const QStringList& parameters, bool value);
    double ArticlePrice(const QByteArray& article, int priceType, double ownPrice);
    // The cost engine over the store's table manager, made when a function
    // first needs it (it reads the PARAM file's goods-value rules).
    costs::TKltg& CostEngine();
    // Handles of the engine's own, so that nested walks keep their places.
    TTopFile* OwnFile(TTopFile*& file, const QString& table);

    std::vector<TSysFunctionRecord> functions_;
    // Upper-case name -> position.
    std::map<QString, int> byName_;
    // Kind -> positions.
    std::multimap<int, int> byKind_;

    TDM* dm_ = nullptr;
    TF1Book6* book_ = nullptr;
    std::vector<TOrderEntry> order_;
    std::vector<TOrderEntry> pending_;
    std::vector<std::pair<QString, int32_t>> recent_;
    const TDesignEntries* entries_ = nullptr;
    std::unique_ptr<costs::TKltg> kltg_;
    TTopFile* bizfej_ = nullptr;
    TTopFile* biztet_ = nullptr;
    TTopFile* stockItems_ = nullptr;
    QStringList* messages_ = nullptr;
};

// The date of a template field as "yyyy.mm.dd"; "0000.00.00" for none.
QString DesignDateText(double date);

} // namespace designedlists
