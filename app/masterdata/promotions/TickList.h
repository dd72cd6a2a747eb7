// The tick lists that choose partners or articles in bulk: code, name (and
// address) rows with a tick each, and a pop-up menu that ticks or unticks
// the selected rows.
#pragma once

#include "app/masterdata/promotions/rules/CodeLists.h"

#include <QList>
#include <QStringList>

class QTreeWidget;
class QWidget;

QTreeWidget* MakeTickList(QWidget* parent, const char* name, const QStringList& captions);
// Fills the list anew, every row unticked.
void FillTickList(QTreeWidget* list, const QList<codelists::TCodeRow>& rows, bool withAddress);
// The codes of the ticked rows, blank-padded as listed.
QList<QByteArray> TickedCodes(const QTreeWidget* list);
