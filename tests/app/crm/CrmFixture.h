// A company of business year 07 with empty CRM records and icon container,
// and the manager over them.
#pragma once

#include "app/crm/TCRMMenedzser.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace crmtest {

// A Windows icon file of 32-bit images of these sizes (square), in this order.
QByteArray IconFile(const QList<int>& sizes);

// The kinds of value a type gives.
enum : int32_t { kGroup = 0, kText = 1, kNumber = 2, kDate = 3 };

} // namespace crmtest

class CrmTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A type of the kind, a field of it under owner, a value of the field.
    int32_t Tipus(const QString& name, int32_t fajta, int32_t ikon = -1, const QString& command = QString());
    int32_t Mezo(const QString& name, int32_t tipus, int32_t owner = 0, bool duplicable = false,
                 const QString& header = QString());
    int32_t Adat(const QByteArray& partner, int32_t mezo, int32_t tulaj, const QString& value);
    // A KONTENER record of the kind with the icon file; a manager made
    // before reads it only when it reloads its icons.
    void Container(uint8_t id, uint8_t kind, const QByteArray& icon);

    // The manager, made at the first call.
    TCRMMenedzser& Manager();

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan files_;
    std::unique_ptr<TCRMMenedzser> manager_;
};
