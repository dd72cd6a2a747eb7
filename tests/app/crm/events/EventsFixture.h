// A company of three business years (05, 06 and the current 07) with the
// event files, three event kinds of which the third closes a thread, and
// named users 0, 1, 3 and 127.
#pragma once

#include "app/crm/events/PartnerEvents.h"
#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace eventstest {

// Gives the event tests a small company and a way to put events into its files without going
// through the code under test. Store writes an event as two linked records, the text first and
// then the header that refers to it, and Headers reads a year's headers back for comparison. Both
// pick the year through the shared man_ and reset it before they return. The kinds count from 1,
// as TermRec().LogClose does, while a stored header counts them from 0. SetUp changes process-wide
// settings, which is why TearDown must run before another fixture relies on them.
inline constexpr int kCall = 1;
inline constexpr int kLetter = 2;
inline constexpr int kClosing = 3;
// Padded with a blank to six characters, because Store copies exactly six bytes into the header.
inline const QByteArray kPartner = QByteArrayLiteral("VEVO1 ");
inline const QByteArray kOtherPartner = QByteArrayLiteral("VEVO2 ");

// An event as stored: its year's files, number, day of the year's June
// and kind; a reply names the number and day of the event it answers (in
// the same year).
struct TStoredEvent {
    // Serves twice: it selects the year's files and becomes the year byte of the dates, so 7
    // stands for 2007.
    int Year = 7;
    // Must point to at least eight characters that live until Store returns; they are copied
    // without a terminator.
    const char* Number = "00000001";
    int Day = 1;
    int Kind = kCall;
    // Null makes the event the start of a thread; AnsweredDay is then ignored.
    const char* Answers = nullptr;
    int AnsweredDay = 0;
    const char* Text = "";
    QByteArray Partner = kPartner;
    int Type = crmevents::kEventType;
};

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        for (const char* year : {"05", "06"})
            CreateCompanyTables(installation_, QString::fromLatin1(year),
                                {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("UGYFEL.BDT")});
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("KONTENER.BDT"), QStringLiteral("USERSNAM.DAT")});
        // Needs the USERSNAM.DAT table created just above.
        AddUsers();
        // A copy, so that a test may switch system settings such as crmfelelos and TearDown can
        // undo it.
        savedSysr_ = Sysr();
        TermRec().LogMsg = {QStringLiteral("Telefon"), QStringLiteral("Levél"), QStringLiteral("Lezárva")};
        TermRec().LogClose = kClosing;
        PrgIni().UserNumber = 1;
    }

    void TearDown() override
    {
        TermRec() = TTermRec();
        Sysr() = savedSysr_;
        FreeUsersNames();
    }

    void AddUsers()
    {
        TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        // User 0 is a real user and must stay distinct from "no responsible", which the dialog
        // reports as -1.
        for (const auto& [id, name] : {std::pair{0, "Rendszergazda"}, {1, "Kiss Anna"}, {3, "Nagy Béla"},
                                       {127, "Utolsó Ödön"}}) {
            schema::USERSNAM_Record user{};
            // Text fields are padded with blanks, not zeros, so the names copied below need no
            // filling up. Fields not set afterwards keep the blank bytes.
            std::memset(&user, ' ', sizeof user);
            user.id = id;
            user.tipus = TUsersNames::KindUser;
            user.aktiv = 1;
            // The table holds one byte per character: "Utolsó Ödön" is 14 bytes in UTF-8 but 11
            // here, so the length is taken after the conversion.
            const QByteArray full = ToCp1250(QString::fromUtf8(name));
            std::memcpy(user.hosszunev, full.constData(), size_t(full.size()));
            std::memcpy(user.nev, "user", 4);
            uint8_t key[engine::kMaxKeyLength] = {};
            ASSERT_TRUE(users.btrv(engine::op::kInsert, &user, 0, key)) << users.Status;
        }
        FreeUsersNames();
    }

    // Writes year, month and day as one byte each, without the century: year 5 and day 20 give 5,
    // 6, 20, shown in the tree as 2005.06.20.
    static void PutDate(uint8_t* date3, int year, int day)
    {
        date3[0] = uint8_t(year);
        date3[1] = 6;
        date3[2] = uint8_t(day);
    }

    // Writes the event as the voucher engine stores one.
    schema::BIZFEJ_Record Store(const TStoredEvent& event)
    {
        // Year decides which year's files the next table request returns. It is set before both
        // requests, so that text and header land in the same year.
        man_.Year = event.Year;
        TTopFile* notes = man_.Extend();
        man_.Year = event.Year;
        TTopFile* headers = man_.Bizfej();
        // Zeros stand for what is not given: no answered event, and a due date the tree shows as
        // "-".
        schema::BIZFEJ_Record header{};
        header.btip = uint8_t(event.Type);
        std::memcpy(header.bszam, event.Number, 8);
        PutDate(header.bdatum, event.Year, event.Day);
        std::memcpy(header.ugyf, event.Partner.constData(), 6);
        // Kinds are stored from 0, so kClosing, 3, becomes 2.
        header.etip = uint8_t(event.Kind - 1);
        // The tree shows user 1, Kiss Anna, as the recorder and user 3 of the next line, Nagy
        // Béla, as the responsible.
        header.muser = 1;
        header.iktszam = 3;
        header.ertek = 39234.5;  // 2007-06-01 12:00
        if (event.Answers) {
            header.htip = crmevents::kEventType;
            std::memcpy(header.hszam, event.Answers, 8);
            // The answered date has four bytes, the century first: an answer to day 3 of year 7
            // holds 20, 7, 6, 3.
            header.hdatum[0] = 20;
            PutDate(header.hdatum + 1, event.Year, event.AnsweredDay);
        }
        // The text record starts with a head of kNotesHead bytes: four left zero for its
        // identifier, then the first twelve bytes of the header, with the text following the head.
        QByteArray record(crmevents::kNotesHead, '\0');
        std::memcpy(record.data() + 4, &header, 12);
        record += ToCp1250(QString::fromUtf8(event.Text));
        uint8_t key[engine::kMaxKeyLength] = {};
        notes->DataLen = uint16_t(record.size());
        // The text has to go in before the header: the insert returns the identifier in the
        // record's first four bytes, and the header needs it in extazon. EXPECT is used because an
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(notes->btrv(engine::op::kInsert, record.data(), 0, key)) << notes->Status;
        std::memcpy(&header.extazon, record.constData(), 4);
        headers->DataLen = sizeof header;
        EXPECT_TRUE(headers->btrv(engine::op::kInsert, &header, 0, key)) << headers->Status;
        man_.ResetYear();
        return header;
    }

    // The number and year of each event of the table, in table order.
    static QStringList Order(crmevents::TEventTable& table)
    {
        QStringList order;
        // Date[0] is the century, so Date[1] is the year within it; the number alone would not
        // tell events of different years apart.
        for (const crmevents::TEventNode& node : table.All())
            order << QStringLiteral("%1/%2").arg(QString::fromLatin1(node.Own.Number, 8)).arg(node.Own.Date[1]);
        return order;
    }

    // The headers of a year's file.
    std::vector<schema::BIZFEJ_Record> Headers(int year)
    {
        man_.Year = year;
        TTopFile* headers = man_.Bizfej();
        man_.ResetYear();
        std::vector<schema::BIZFEJ_Record> found;
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        headers->DataLen = sizeof header;
        // Reads in the order of key 0 until a call fails, so an empty file gives an empty list.
        // Tests take back() as the event written last, which holds while new numbers sort after
        // the stored ones.
        for (bool more = headers->btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = headers->btrv(engine::op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }

    TTestInstallation installation_;
    TTopMan man_;
    TSysr savedSysr_;
};

} // namespace eventstest
