/*
 * Turns a short text into a sealed, printable value and back, using libsodium's secretbox with a
 * key kept in a file. EncodeSecret pads the text to a fixed block, encrypts it under a random
 * nonce and writes a prefix and hex digits; DecodeSecret undoes these steps in reverse. Both get
 * the key through KeyForUse, which initialises libsodium first, but only encoding may create a
 * missing key file.
 */
#include "base/params/ParamSecret.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <vector>

namespace {

const QString SealedPrefix = QStringLiteral("$S1$");
// The secret, padded to one fixed block, so every sealed value has one length.
constexpr std::size_t PlainBlock = SecretMaxLength + 1;
// Layout of the sealed bytes: nonce, then authentication code and encrypted block. The text form
// has twice as many hex digits after the prefix.
constexpr std::size_t SealedBytes = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + PlainBlock;

using TSecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

[[noreturn]] void KeyFileError(const QString& fileName)
{
    throw EBorvikaException(Tr("rsSecretKeyFile=A titkos kulcs állománya nem használható: %1").arg(fileName));
}

// False means only that the file does not exist; a file that is there but unusable raises, so a
// caller never replaces it with a new key.
bool ReadKey(const QString& fileName, TSecretKey& key)
{
    QFile file(fileName);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        KeyFileError(fileName);
    // A key others could read unseals every secret for them: better none.
    struct stat status{};
    // Asks the open handle, not the name, so the rights checked belong to the file being read.
    // Mode 0600 passes, 0640 raises.
    if (fstat(file.handle(), &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw EBorvikaException(Tr("rsSecretKeyOpen=A titkos kulcs állományát más is olvashatja: %1").arg(fileName));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != qsizetype(key.size()))
        KeyFileError(fileName);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return true;
}

// A new key, unless another process made one first: then that one is used.
void MakeKey(const QString& fileName, TSecretKey& key)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Made with the owner's rights alone: no moment in which others may open it.
    const int descriptor = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes open fail if the file exists, but a missing or read-only directory fails too.
    // ReadKey tells them apart: false means there is still no file.
    if (descriptor < 0) {
        if (!ReadKey(fileName, key))
            KeyFileError(fileName);
        return;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        // The QFile did not take over the descriptor, so it must be closed by hand.
        close(descriptor);
        KeyFileError(fileName);
    }
    crypto_secretbox_keygen(key.data());
    if (file.write(reinterpret_cast<const char*>(key.data()), qsizetype(key.size())) != qsizetype(key.size())
        || !file.flush()) {
        // A partly written file left behind would fail the size check in ReadKey at every later
        // use.
        file.close();
        QFile::remove(fileName);
        KeyFileError(fileName);
    }
}

TSecretKey KeyForUse(bool makeWhenMissing)
{
    InitSodium();
    const QString fileName = SecretKeyFileName();
    TSecretKey key{};
    if (ReadKey(fileName, key))
        return key;
    // A fresh key could not open a value sealed under another one, so decoding reports the missing
    // file instead.
    if (!makeWhenMissing)
        KeyFileError(fileName);
    MakeKey(fileName, key);
    return key;
}

[[noreturn]] void NotSealed()
{
    throw EBorvikaException(Tr("rsSecretNotOpen=A titkosított érték nem olvasható"));
}

} // namespace

QString SecretKeyFileName()
{
    // The environment setting wins over the default path. Values sealed under one key file can't
    // be opened with another.
    const QString setting = qEnvironmentVariable("UGYVITEL_SECRET_KEY_FILE");
    if (!setting.isEmpty())
        return setting;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ugyvitel/secret.key");
}

QString EncodeSecret(const QString& secret)
{
    const QByteArray plain = ToCp1250(secret);
    // Counts code page bytes, and must come before the copy into the fixed block, which a longer
    // text would overrun.
    if (plain.size() > SecretMaxLength)
        throw EBorvikaException(Tr("rsSecretTooLong=A titkos érték legfeljebb %1 karakter lehet").arg(SecretMaxLength));
    const TSecretKey key = KeyForUse(true);
    std::array<unsigned char, PlainBlock> block{};
    std::copy(plain.begin(), plain.end(), block.begin());
    std::size_t paddedLength = 0;
    // Padding adds at least one marker byte, which is why PlainBlock is one larger than
    // SecretMaxLength: the longest secret still fits in one block.
    sodium_pad(&paddedLength, block.data(), std::size_t(plain.size()), PlainBlock, PlainBlock);
    std::vector<unsigned char> sealed(SealedBytes);
    unsigned char* nonce = sealed.data();
    // A new nonce for each call, so sealing the same secret twice gives different texts. It is
    // stored in front because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, block.data(), PlainBlock, nonce, key.data());
    sodium_memzero(block.data(), block.size());
    return SealedPrefix
        + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(sealed.data()), qsizetype(sealed.size())).toHex().toUpper());
}

// Tests the prefix alone; DecodeSecret may still reject the value.
bool IsSealedSecret(const QString& text)
{
    return text.trimmed().startsWith(SealedPrefix);
}

QString DecodeSecret(const QString& sealed)
{
    const QString text = sealed.trimmed();
    if (!text.startsWith(SealedPrefix))
        NotSealed();
    const QByteArray hex = text.mid(SealedPrefix.size()).toLatin1();
    const QByteArray bytes = QByteArray::fromHex(hex);
    // Both sizes are needed: fromHex skips characters that are not hex digits, so a text of the
    // right length can still yield too few bytes.
    if (hex.size() != qsizetype(2 * SealedBytes) || bytes.size() != qsizetype(SealedBytes))
        NotSealed();
    const TSecretKey key = KeyForUse(false);
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::array<unsigned char, PlainBlock> block{};
    // Fails on a wrong key as well as on altered bytes, so both give the same error.
    if (crypto_secretbox_open_easy(block.data(), nonce + crypto_secretbox_NONCEBYTES,
                                   SealedBytes - crypto_secretbox_NONCEBYTES, nonce, key.data()) != 0)
        NotSealed();
    std::size_t length = 0;
    if (sodium_unpad(&length, block.data(), PlainBlock, PlainBlock) != 0)
        NotSealed();
    const QString secret = FromCp1250(QByteArrayView(reinterpret_cast<const char*>(block.data()), qsizetype(length)));
    sodium_memzero(block.data(), block.size());
    return secret;
}

void InitSodium()
{
    static std::once_flag once;
    // If the initialisation throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw EBorvikaException(Tr("rsSecretInit=A titkosítás nem indítható"));
    });
}

