// The quality-assurance records (METODFEJ, one per article): the movement
// codes under quality assurance, the process-manager node handling them and
// the reservation switch; the movements and the process nodes they are
// chosen from. No widgets: the window "Minőségbiztosítási alapadatok" and
// its record list read and write through these.
#pragma once

#include "schema/records/METODFEJ.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace quality {

// A movement code that can be under quality assurance: valid and moving
// stock.
struct TMovement {
    uint16_t Code = 0;
    QString Name;
};
std::vector<TMovement> QualityMovements(TTopFile& mozgas);

// A node of the process tree: captioned with its name when it is of kind 4,
// else "----------"; its kind is its picture.
struct TProcessNode {
    int32_t Id = 0;
    QString Caption;
    int Kind = 0;
    std::vector<TProcessNode> Children;
};
// The roots (parent 0) in key order, each with its children to any depth; a
// node met again on its own way down gets no children.
std::vector<TProcessNode> ProcessTree(TTopFile& profej);
// The name of the node, blank when it is missing.
QString ProcessNodeName(TTopFile& profej, int32_t id);

// The ticked codes in list order into the record's ten places; further ones
// are left out, free places are 0.
void PutCodes(schema::METODFEJ_Record& record, const std::vector<uint16_t>& ticked);
bool HasCode(const schema::METODFEJ_Record& record, uint16_t code);

// The record of the article (8 bytes); false when it has none.
bool ReadQualityRecord(TTopFile& metodfej, const QByteArray& article, schema::METODFEJ_Record& record);
// A second record of an article raises "Már rögzítve lett".
void InsertQualityRecord(TTopFile& metodfej, schema::METODFEJ_Record record);
// False when the article has no record.
bool UpdateQualityRecord(TTopFile& metodfej, schema::METODFEJ_Record record);
// The record after (down) or before the article's, wrapping round at the
// ends; false for an empty file.
bool StepQualityRecord(TTopFile& metodfej, const QByteArray& article, bool down, schema::METODFEJ_Record& record);

} // namespace quality
