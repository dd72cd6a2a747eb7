// User 1 (A) in session over KOVA's store with two projects ("Alfa" and
// "Béta" of partner V00001), three areas and fourteen events of every
// status, flag, priority and due date (yesterday, today, tomorrow, none),
// owned and assigned by users 1 and 2; area "Titkos" is hidden from user 1
// by its RTAREA row, and so its one event "Rejtett". The tree frame comes
// from the folder's Install function, as the program makes it.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tools/kova/tree/TFrameKovaTree.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>

class KovaTreeTest : public KovaComTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An event in the area: owner, responsible, status, priority, the
    // user 1's flag value (0 none), due date (invalid none).
    int AddReport(const QString& subject, int areaId, int ownerId, int assignId, int status, int priority, int flag,
                  const QDateTime& due);
    // A frame of the program's wiring, set up for the view.
    std::unique_ptr<kova::tree::TFrameKovaTree> NewFrame(int viewCode);
    // Subjects or captions of a node's children (the roots for an invalid one).
    QStringList Captions(kova::tree::TFrameKovaTree& frame, const QModelIndex& parent = {});
    std::set<QString> CaptionSet(kova::tree::TFrameKovaTree& frame, const QModelIndex& parent = {});
    // The root of that caption, its children loaded.
    QModelIndex ExpandRoot(kova::tree::TFrameKovaTree& frame, const QString& caption);
    QModelIndex Child(kova::tree::TFrameKovaTree& frame, const QModelIndex& parent, const QString& caption);
    // Every loaded node's event IDs.
    std::multiset<int> ShownReports(kova::tree::TFrameKovaTree& frame);

    TMessageBoxAnswerer boxes_;
    int alfa_ = -1;
    int beta_ = -1;
    int development_ = -1;
    int fixes_ = -1;
    int secret_ = -1;
    std::map<QString, int> reports_;
    QDate today_;
};
