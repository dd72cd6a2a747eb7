// An installation with two companies of the business year 2007 and its
// calendar, and main windows whose services are fakes that note their calls.
#pragma once

#include "app/mainform/FoFormServices.h"
#include "app/mainform/TFoForm.h"
#include "app/mainform/UsersSession.h"
#include "app/startup/NewCompany.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/settings/ModuleFlags.h"
#include "base/settings/StartupFolders.h"
#include "base/settings/TParamIni.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

// What the fake services were asked.
struct TServiceCalls {
    int Logins = 0;
    int Calendars = 0;
    int Forgotten = 0;
    std::vector<TFunctionCall> Started;
    // The open flag of the ShowMenu calls, in their order.
    std::vector<bool> MenuShown;
    // Only the titles are kept; the help texts themselves are dropped.
    QStringList HelpTexts;
    // File, parameters and the edit flag of a call.
    std::vector<std::tuple<QString, QString, bool>> CommandFiles;
};

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest()
        : savedEnvironment_(StartupEnvironment())
    {
        // Comes before any form is made, since Qt widgets need an application object.
        TestApplication();
        request_.RootDir = installation_.RootDir() + QStringLiteral("Root/");
        request_.DictionaryFile = QStringLiteral(UGYV_DICTIONARY_FILE);
        request_.TemplatesFolder = QStringLiteral(UGYV_NULL_FOLDER);
        request_.YearText = QStringLiteral("07");
        MakeInstallation(request_);
        AddCompany(QStringLiteral("CEG01"), QStringLiteral("Első Kft."));
        AddCompany(QStringLiteral("CEG02"), QStringLiteral("Második Bt."));
        AddCalendar(QStringLiteral("07"));
        // Arguments and settings are shared by the program, so they are reset before the
        // installation's own values go in. The destructor gives back the saved environment.
        StartupEnvironment().Arguments.clear();
        TPrgIni& settings = PrgIni();
        settings = TPrgIni();
        settings.RootDir = request_.RootDir;
        settings.ProgramDir = ProgramDir();
        settings.YearText = QStringLiteral("07");
    }
    ~MainFormTest() override
    {
        // The forms go first: their services capture this fixture, and the settings released below
        // are still there while they close.
        forms_.clear();
        FreeParamIni();
        // Turns the modules on again, since a test may have switched some off for the whole
        // process.
        ModuleFlags().fill(true);
        StartupEnvironment() = savedEnvironment_;
        dict::ClearCache();
    }

    QString ProgramDir() const { return request_.RootDir + QStringLiteral("Program/"); }
    QString CompanyDir(const QString& folder) const { return request_.RootDir + folder + u'/'; }

    void AddCompany(const QString& folder, const QString& name)
    {
        // Works on a copy, so request_ keeps the shared values and carries no company into the
        // next call.
        TNewCompany company = request_;
        company.CompanyFolder = folder;
        company.CompanyName = name;
        ASSERT_TRUE(MakeCompany(company));
    }

    void AddCalendar(const QString& yearText)
    {
        // The two-digit year is counted from 2000: "07" gives the calendar of 2007.
        ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(ProgramDir(), yearText), DefaultWorkCalendar(2000 + yearText.toInt())));
    }

    TFoFormServices FakeServices()
    {
        // The lambdas capture the fixture, so a form built on these services must not outlive it.
        // AskDate and AskPasswordChange are not set here; a test that needs them assigns its own.
        TFoFormServices services;
        services.Login = [this](QWidget*) {
            ++calls_.Logins;
            return loginAnswer_;
        };
        services.ShowCalendar = [this](QWidget*) { ++calls_.Calendars; };
        services.ForgetLastFunction = [this] {
            ++calls_.Forgotten;
            lastFunction_ = TFunctionCall();
        };
        services.LastFunction = [this] { return lastFunction_; };
        // The call is only noted and lastFunction_ stays as it was. A test that wants a last
        // function sets that member itself.
        services.RunFunction = [this](const TFunctionCall& call) { calls_.Started.push_back(call); };
        services.CreateMenuPanel = [](QWidget* parent) { return new QWidget(parent); };
        services.ShowMenu = [this](QWidget* panel, bool open) {
            EXPECT_NE(panel, nullptr);
            calls_.MenuShown.push_back(open);
        };
        services.ShowHelpText = [this](QWidget*, const QString& title, const QString&) { calls_.HelpTexts << title; };
        services.RunCommandFile = [this](const QString& file, const QString& parameters, bool edit) {
            calls_.CommandFiles.emplace_back(file, parameters, edit);
        };
        return services;
    }

    TFoForm& MakeForm(TFoFormServices services)
    {
        // Forms are held by pointer, so a reference handed out earlier stays valid when the vector
        // grows.
        forms_.push_back(std::make_unique<TFoForm>(std::move(services)));
        return *forms_.back();
    }
    // A form that has run its start and its login.
    TFoForm& ShownForm()
    {
        TFoForm& form = MakeForm(FakeServices());
        // The start must have succeeded before FormShow goes on to the login.
        EXPECT_FALSE(form.StartFailed());
        form.FormShow();
        return form;
    }

    bool Open(TFoForm& form, const QString& company, const QString& year)
    {
        // Both fields are filled before the opening, which takes company and year from the form.
        // The result tells whether it succeeded.
        form.CegNev->SetText(company);
        form.ev->SetText(year);
        return form.OpenCompanyYear();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TStartupEnvironment savedEnvironment_;
    TNewCompany request_;
    TServiceCalls calls_;
    TFunctionCall lastFunction_;
    bool loginAnswer_ = true;
    std::vector<std::unique_ptr<TFoForm>> forms_;
};
