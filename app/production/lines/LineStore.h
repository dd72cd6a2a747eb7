// The production lines (GYSFEJ) and their steps (GYSTET) as the composition
// window and its step dialog read and write them: the lines of an article
// variant, the steps of a line, the writes (exchange and delete each in one
// transaction, keeping the positions 1..n), and what a new step may run.
#pragma once

#include "schema/records/GYSFEJ.h"
#include "schema/records/GYSTET.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace lines {

struct TLineFiles {
    TTopFile* Gysfej = nullptr;
    TTopFile* Gystet = nullptr;
    TTopFile* Kapacita = nullptr;
    TTopFile* Strfej = nullptr;
    TTopFile* Strtet = nullptr;
};

// The lines of an article (8 bytes) and variant, in key order.
std::vector<schema::GYSFEJ_Record> LinesOf(TTopFile& gysfej, const QByteArray& article, int variant);
bool ReadLine(TTopFile& gysfej, int32_t id, schema::GYSFEJ_Record& line);
// The steps of a line in position order.
std::vector<schema::GYSTET_Record> StepsOf(TTopFile& gystet, int32_t line);

// A new line under the next identifier; returns it. A failed insert raises.
int32_t InsertLine(TTopFile& gysfej, const QByteArray& article, int variant, double capacity, const QString& name);
// False when the line is gone.
bool UpdateLine(TTopFile& gysfej, int32_t id, const QString& name, double capacity);

// Appends a step at the line's next position; a failed insert raises.
void InsertStep(TTopFile& gystet, schema::GYSTET_Record step);
// False when the step is not stored.
bool SetStepDelay(TTopFile& gystet, int32_t line, int32_t position, int32_t delay);
bool SetStepDuration(TTopFile& gystet, int32_t line, int32_t position, int32_t duration);
// Exchanges the steps at positions a and b (through position 0) in one
// transaction; false when one is not stored; a failed write raises and
// leaves the steps as they were.
bool ExchangeSteps(TTopFile& gystet, int32_t line, int32_t a, int32_t b);
// Deletes the step and moves the later ones down by one, in one
// transaction; false when the step is not stored.
bool DeleteStep(TTopFile& gystet, int32_t line, int32_t position);

// Whether the line runs the target, itself or through sub-lines at any depth.
bool LineRuns(TTopFile& gystet, int32_t line, int32_t target);
// The minutes of the line; a cycle in the stored data gives 0 and its
// message (empty when none).
int LineMinutes(const TLineFiles& files, int32_t line, QString& message);

// A choice of the step dialog: a line (SubLine) or a machine with its
// product.
struct TStepChoice {
    QString Text;
    int32_t SubLine = 0;
    QByteArray Machine, Product;  // 8 bytes each
};
// The lines of the components of the article variant's bill of materials
// that have a header in use: each once; for a sub-assembly item only the
// lines of its own variant; never the composed line nor one that runs it.
std::vector<TStepChoice> SubLineChoices(const TLineFiles& files, const QByteArray& article, int variant,
                                        int32_t composedLine);
// The active capacities of the machines for the components, each once.
std::vector<TStepChoice> MachineChoices(const TLineFiles& files, const QByteArray& article, int variant);

} // namespace lines
