// A test installation with an empty container store, icon files of a given
// size, and the stored records as bytes.
#pragma once

#include "app/crm/icons/ContainerStore.h"
#include "base/controls/HotKeys.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QByteArray>
#include <QTest>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <vector>

// An icon file of square images of these sizes whose data are filler, the
// last image's data stretched so that the whole file has `total` bytes
// (0: no stretching).
inline QByteArray IconFileOf(const std::vector<int>& sizes, int total = 0)
{
    const int count = int(sizes.size());
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(count), header.data() + 4);
    std::vector<int> lengths(sizes.size(), 40);
    if (total > 0)
        lengths.back() = total - 6 - 16 * count - 40 * (count - 1);
    QByteArray entries, data;
    quint32 offset = 6 + 16 * quint32(count);
    for (int i = 0; i < count; ++i) {
        QByteArray entry(16, '\0');
        entry[0] = entry[1] = char(sizes[size_t(i)]);
        qToLittleEndian<quint16>(8, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(lengths[size_t(i)]), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += quint32(lengths[size_t(i)]);
        entries += entry;
        data += QByteArray(lengths[size_t(i)], char('a' + i));
    }
    return header + entries + data;
}

// A key typed into the window, to its focused control as a keyboard sends it.
inline void PressKey(QWidget* window, Qt::Key key)
{
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused ? focused : window, key);
}

class IconFixture : public ::testing::Test {
protected:
    // The buttons' hot keys as the program has them.
    static void SetUpTestSuite()
    {
        TestApplication();
        InstallHotKeyHook();
    }
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("26"), {QStringLiteral("KONTENER.BDT")});
        PrgIni().DataDir = installation_.CompanyDir();
        PrgIni().YearText = QStringLiteral("26");
        PrgIni().UserNumber = 1;
    }

    static TTopFile* OpenContainers()
    {
        return new TTopFile(PrgIni().DataDir, QStringLiteral("KONTENER.BDT"), 0, nullptr);
    }

    // Every record of the store by id, as stored.
    static std::map<int, QByteArray> StoredRecords()
    {
        std::unique_ptr<TTopFile> file(OpenContainers());
        std::map<int, QByteArray> records;
        QByteArray record(crm::kContainerIconOffset + crm::kContainerIconLimit, '\0');
        uint8_t key[255] = {};
        file->DataLen = uint16_t(record.size());
        for (bool on = file->btrv(engine::op::kGetFirst, record.data(), 0, key); on;
             on = file->btrv(engine::op::kGetNext, record.data(), 0, key)) {
            records[uint8_t(record.at(0))] = record.left(file->DataLen);
            file->DataLen = uint16_t(record.size());
        }
        return records;
    }

    static void StoreContainer(int id, const QString& name, int kind, const QByteArray& icon)
    {
        std::unique_ptr<TTopFile> file(OpenContainers());
        QByteArray record = crm::ContainerRecord(uint8_t(id), name, uint8_t(kind), icon);
        uint8_t key[255] = {};
        file->DataLen = uint16_t(record.size());
        ASSERT_TRUE(file->btrv(engine::op::kInsert, record.data(), 0, key)) << file->Status;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};
