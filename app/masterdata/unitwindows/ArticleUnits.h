// The units of measure of one article in MENNYI: the unit definitions a unit
// is chosen from, the article's further units with their conversion
// formulas to and from its main and second unit, and the writes of the
// article card's units page. Records are keyed (from unit, to unit,
// article); a unit of the article has a blank second unit.
#pragma once

#include "schema/records/MENNYI.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TTopFile;

namespace units {

struct TUnitDefinition {
    QByteArray Code;  // 2 characters
    QString Name;
    // "code-name", as lists show a unit.
    QString Line() const;
};

// The unit definitions (blank second unit and article) in code order.
QList<TUnitDefinition> UnitDefinitions(TTopFile& mennyi);

struct TArticleUnitRow {
    QByteArray Unit;
    QString Caption;        // "code-name"
    QStringList Formulas;   // to and from mainUnit, then to and from secondUnit, each when stored
};
// The further units of the article (8 characters), each with the formulas
// between it and the article's two units.
QList<TArticleUnitRow> ArticleUnitRows(TTopFile& mennyi, const QByteArray& article, const QByteArray& mainUnit,
                                       const QByteArray& secondUnit);

// The formula of the conversion from into to for the article; empty when
// there is none.
QString Formula(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article);
// Whether the record of the key exists.
bool Exists(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article);

enum class TAddResult { Added, MainUnit, Exists, NoDefinition, Failed };
// The unit's definition stored again under the article: nothing for the
// main unit; Exists ("A mértékegység már létezik") when the article has it;
// Failed, with the record file's own text shown, when the store refused.
TAddResult AddArticleUnit(TTopFile& mennyi, const QByteArray& article, const QByteArray& unit,
                          const QByteArray& mainUnit);
// The unit of the article and its (blank, unit) record go; its conversion
// records stay, so they come back with the unit. False when it had none.
bool DeleteArticleUnit(TTopFile& mennyi, const QByteArray& article, const QByteArray& unit);
// The conversion written: updated when stored, inserted otherwise; at most
// 100 characters. False (shown) when the write failed.
bool WriteFormula(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article,
                  const QString& formula);
// Every record of the article from is stored again under to; those to has
// already stay as they are. The number inserted.
int CopyArticleUnits(TTopFile& mennyi, const QByteArray& from, const QByteArray& to);

// A MENNYI formula (length byte and text) as text, and back (cut to 100).
QString FormulaText(const schema::MENNYI_Record& record);
void SetFormulaText(schema::MENNYI_Record& record, const QString& formula);

} // namespace units
