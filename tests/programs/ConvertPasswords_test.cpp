// "ugyvitel --convert-passwords" on a demo copy whose supervisor record holds
// its password as text, as a users file of an older version does: nobody can
// log in as the supervisor to reach the users editor until the switch has
// run. Run as an administrator runs it: the program binary, then a command
// file that logs in.
#include "base/params/ParamSecret.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "tests/programs/ProgramRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace {

using namespace programtest;

constexpr int32_t SupervisorId = 0;
constexpr int32_t DemoUserId = 1;

// Reads or writes one record of the users file past the program, as a
// `sqlite3` session would: the password field's bytes as they stand.
class TUsersFileByHand {
public:
    explicit TUsersFileByHand(const QString& programDir)
    {
        QByteArray key = QFile::encodeName(programDir + QStringLiteral("USERSNAM.DAT"));
        key.resize(255);
        QByteArray owner = UsersFileOwnerName().toLatin1();
        uint32_t length = uint32_t(owner.size());
        status_ = BTRCALL(engine::op::kOpen, block_.data(), owner.data(), &length, key.data(), 255, 0);
    }
    ~TUsersFileByHand()
    {
        uint32_t length = 0;
        std::array<char, 255> key{};
        if (status_ == 0)
            BTRCALL(engine::op::kClose, block_.data(), nullptr, &length, key.data(), 255, 0);
    }
    TUsersFileByHand(const TUsersFileByHand&) = delete;
    TUsersFileByHand& operator=(const TUsersFileByHand&) = delete;

    QByteArray PasswordField(int32_t id)
    {
        if (!Read(id))
            return {};
        return QByteArray(record_.data() + TTopUsersNam::kPasswordOffset, TTopUsersNam::kPasswordLength);
    }
    // The text, blank-filled to the field's width, in place of the mark.
    bool SetPasswordText(int32_t id, const QByteArray& text)
    {
        if (!Read(id))
            return false;
        QByteArray field = text.leftJustified(TTopUsersNam::kPasswordLength, ' ', true);
        std::memcpy(record_.data() + TTopUsersNam::kPasswordOffset, field.constData(), size_t(field.size()));
        std::array<char, 255> key{};
        std::memcpy(key.data(), &id, sizeof id);
        uint32_t length = length_;
        return BTRCALL(engine::op::kUpdate, block_.data(), record_.data(), &length, key.data(), 255, 0) == 0;
    }

private:
    bool Read(int32_t id)
    {
        std::array<char, 255> key{};
        std::memcpy(key.data(), &id, sizeof id);
        length_ = uint32_t(record_.size());
        return status_ == 0 &&
               BTRCALL(engine::op::kGetEqual, block_.data(), record_.data(), &length_, key.data(), 255, 0) == 0;
    }

    std::array<uint8_t, engine::kPosBlockSize> block_{};
    std::array<char, 2048> record_{};
    uint32_t length_ = 0;
    int16_t status_ = -1;
};

// A command file that tries the supervisor's login and prints how it went;
// after a refusal it logs in as the demo user, whose record holds a hash,
// to be let to print.
QByteArray SupervisorLoginScript(const QByteArray& password)
{
    const QByteArray sealed = EncodeSecret(QString::fromLatin1(password)).toLatin1();
    return "try\r\n"
           "login rendszergazda " + sealed + "\r\n"
           "command '/bin/echo supervisor=in'\r\n"
           "except\r\n"
           "%E%='%ERRORMSG%'\r\n"
           "login demo " + sealed + "\r\n"
           "command '/bin/echo supervisor=refused %E%'\r\n"
           "end\r\n"
           "close\r\n";
}

QByteArray SupervisorLogin(const QString& root)
{
    QByteArray output;
    EXPECT_EQ(RunCommandFile(root, SupervisorLoginScript("jelszo123"), output), 0) << output.constData();
    const qsizetype at = output.indexOf("supervisor=");
    return at < 0 ? output : output.mid(at, output.indexOf('\n', at) - at);
}

class ConvertPasswords : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = dir_.path() + QStringLiteral("/demo/");
        programDir_ = root_ + QStringLiteral("Program/");
        MakeDemo(root_, "jelszo123", dir_.path() + QStringLiteral("/secret.key"));
    }
    void TearDown() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    }

    QTemporaryDir dir_;
    QString root_;
    QString programDir_;
};

TEST_F(ConvertPasswords, ASupervisorHeldAsTextLogsInOnlyAfterTheSwitchAndASecondRunConvertsNothing)
{
    ASSERT_TRUE(TUsersFileByHand(programDir_).SetPasswordText(SupervisorId, "jelszo123"));
    EXPECT_EQ(SupervisorLogin(root_), "supervisor=refused Hibás jelszó");

    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root_}, &output), 0) << output.constData();
    EXPECT_EQ(output, "Ezentúl titkosítva tárolt jelszót kapott: rendszergazda\n");
    EXPECT_TRUE(TUsersFileByHand(programDir_).PasswordField(SupervisorId).startsWith("\x01\x02\x03"))
        << "the field holds the mark of its hash";
    EXPECT_EQ(SupervisorLogin(root_), "supervisor=in");

    ASSERT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root_}, &output), 0) << output.constData();
    EXPECT_EQ(output, "") << "nothing is left to convert";
    EXPECT_EQ(SupervisorLogin(root_), "supervisor=in");
}

// An empty text is never turned into a login without a password: the user is
// named and stays refused, each run, until the supervisor gives a password.
TEST_F(ConvertPasswords, AUserWhoseTextIsEmptyIsNamedAndLeftWithoutAPassword)
{
    {
        TUsersFileByHand users(programDir_);
        ASSERT_TRUE(users.SetPasswordText(SupervisorId, "jelszo123"));
        ASSERT_TRUE(users.SetPasswordText(DemoUserId, ""));
    }
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root_}, &output), 0) << output.constData();
    EXPECT_EQ(output, "Ezentúl titkosítva tárolt jelszót kapott: rendszergazda\n"
                      "Jelszó nélkül nem léphet be, a Jelszó gombbal kap jelszót: demo\n");
    EXPECT_EQ(TUsersFileByHand(programDir_).PasswordField(DemoUserId), QByteArray(TTopUsersNam::kPasswordLength, ' '));
    ASSERT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root_}, &output), 0) << output.constData();
    EXPECT_EQ(output, "Jelszó nélkül nem léphet be, a Jelszó gombbal kap jelszót: demo\n");
}

// Runs the switch as a user who may read the installation but not write it:
// as root, the system's "nobody"; otherwise this user, with the program
// folder made read-only.
int RunAsReader(const QString& root, QByteArray& output)
{
    const QString programDir = root + QStringLiteral("Program/");
    if (geteuid() != 0) {
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto entered = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        for (const QString& name : QDir(programDir).entryList(QDir::Files))
            QFile::setPermissions(programDir + name, readOnly);
        QFile::setPermissions(programDir, entered);
        const int status = RunProgram({QStringLiteral("--convert-passwords"), root}, &output);
        QFile::setPermissions(programDir, entered | QFileDevice::WriteOwner);
        for (const QString& name : QDir(programDir).entryList(QDir::Files))
            QFile::setPermissions(programDir + name, readOnly | QFileDevice::WriteOwner);
        return status;
    }
    // The build folder need not be open to other users (a clone in a private
    // temporary folder is not): "nobody" runs a copy beside the installation.
    const QString copy = QDir::cleanPath(root + QStringLiteral("/../ugyvitel"));
    if (!QFile::exists(copy)) {
        QFile::copy(QStringLiteral(UGYVITEL_PROGRAM), copy);
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    QProcess program;
    program.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), copy,
                                              QStringLiteral("--convert-passwords"), root});
    if (!program.waitForFinished(120000))
        return -1;
    output = program.readAllStandardOutput() + program.readAllStandardError();
    return program.exitCode();
}

TEST_F(ConvertPasswords, AUsersFileThatCannotBeWrittenIsAnErrorAndNothingChanges)
{
    if (geteuid() == 0 && getpwnam("nobody") == nullptr)
        GTEST_SKIP() << "running as root without a user \"nobody\" to run the program as";
    ASSERT_TRUE(TUsersFileByHand(programDir_).SetPasswordText(SupervisorId, "jelszo123"));
    // The way down to the installation is open to every user.
    for (QString folder = root_; folder.startsWith(dir_.path()); folder = QFileInfo(folder).path())
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QByteArray output;
    EXPECT_EQ(RunAsReader(root_, output), 1) << output.constData();
    EXPECT_TRUE(output.contains("Az állomány nem írható: ")) << output.constData();
    EXPECT_TRUE(output.contains(QFile::encodeName(programDir_) + "USERSNAM.DAT")) << output.constData();
    EXPECT_FALSE(output.contains("Ezentúl")) << output.constData();
    EXPECT_EQ(TUsersFileByHand(programDir_).PasswordField(SupervisorId), "jelszo123           ");

    // With nothing left to convert the file is still one this user may not write.
    ASSERT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root_}, &output), 0) << output.constData();
    EXPECT_EQ(RunAsReader(root_, output), 1) << output.constData();
    EXPECT_TRUE(output.contains("Az állomány nem írható: ")) << output.constData();
}

TEST(ConvertPasswordsWithoutUsersFile, AFolderWithoutAUsersFileIsAnErrorAndGetsNothing)
{
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/ures/");
    ASSERT_TRUE(QDir().mkpath(empty + QStringLiteral("Program")));
    for (const QString& root : {empty, dir.path() + QStringLiteral("/nincs/")}) {
        QByteArray output;
        EXPECT_EQ(RunProgram({QStringLiteral("--convert-passwords"), root}, &output), 1) << qPrintable(root);
        EXPECT_TRUE(output.contains("Az állomány nem található (2) " + QFile::encodeName(root) + "Program/USERSNAM.DAT"))
            << output.constData();
    }
    EXPECT_TRUE(QDir(empty + QStringLiteral("Program")).isEmpty()) << "no store is made";
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/nincs")));
    EXPECT_EQ(RunProgram({QStringLiteral("--convert-passwords")}), 2);
}

} // namespace
