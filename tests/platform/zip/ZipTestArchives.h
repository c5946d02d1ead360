#pragma once

// Archives built entry by entry with libzip itself, so a test can hold names
// and attributes that our writer would never produce, and a recording
// message service that answers prompts from a script.

#include "platform/ui/MessageService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <vector>

namespace orv::test {

struct TestEntry {
    QByteArray name;
    QByteArray data;
    enum Kind { File, Folder, Link } kind = File;
    bool stored = false; // no compression, so a test can find and damage the bytes
};

// Writes `path` holding `entries` in order; with `password`, files are
// encrypted (AES-256). Returns false when libzip refused.
inline bool buildArchive(const QString& path, const std::vector<TestEntry>& entries,
                         const char* password = nullptr)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const TestEntry& entry : entries) {
        if (entry.kind == TestEntry::Folder) {
            if (zip_dir_add(archive, entry.name.constData(), 0) < 0) {
                zip_discard(archive);
                return false;
            }
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(),
                                                 static_cast<zip_uint64_t>(entry.data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.constData(), source, 0) : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (entry.kind == TestEntry::Link)
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0120777u << 16);
        if (entry.stored)
            zip_set_file_compression(archive, i, ZIP_CM_STORE, 0);
        if (password && zip_file_set_encryption(archive, i, ZIP_EM_AES_256, password) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// Makes the headers of entry `name` (local and central) declare `size`
// uncompressed bytes, whatever the entry holds: a lying header. Returns the
// number of headers changed (2 when both were found).
inline int setDeclaredSize(QByteArray& archive, const QByteArray& name, quint32 size)
{
    auto u16 = [&](int at) { return int(quint8(archive[at])) | int(quint8(archive[at + 1])) << 8; };
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    struct Header {
        QByteArray signature;
        int nameLengthAt;
        int nameAt;
        int sizeAt;
    };
    const Header headers[] = {{QByteArray("PK\x03\x04", 4), 26, 30, 22},
                              {QByteArray("PK\x01\x02", 4), 28, 46, 24}};
    int changed = 0;
    for (const Header& h : headers) {
        for (int at = archive.indexOf(h.signature); at >= 0 && at + h.nameAt <= archive.size();
             at = archive.indexOf(h.signature, at + 1)) {
            if (archive.mid(at + h.nameAt, u16(at + h.nameLengthAt)) == name) {
                put32(at + h.sizeAt, size);
                ++changed;
            }
        }
    }
    return changed;
}

inline bool canEncrypt()
{
    return zip_encryption_method_supported(ZIP_EM_AES_256, 1) != 0;
}

// Names of the archive's entries in their order; empty when it cannot be read.
inline QStringList archiveNames(const QString& path)
{
    QStringList names;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    zip_discard(archive);
    return names;
}

inline QByteArray archiveEntry(const QString& path, const QString& name)
{
    QByteArray data;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return data;
    if (zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
        char buffer[4096];
        zip_int64_t read = 0;
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            data.append(buffer, static_cast<int>(read));
        zip_fclose(file);
    }
    zip_discard(archive);
    return data;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below `root`, relative, sorted.
inline QStringList treeBelow(const QString& root)
{
    QStringList found;
    const QDir base(root);
    std::vector<QString> pending{root};
    while (!pending.empty()) {
        const QString folder = pending.back();
        pending.pop_back();
        const auto entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                        | QDir::Hidden | QDir::System);
        for (const QFileInfo& info : entries) {
            found << base.relativeFilePath(info.absoluteFilePath());
            if (info.isDir() && !info.isSymLink())
                pending.push_back(info.absoluteFilePath());
        }
    }
    found.sort();
    return found;
}

// A test with its own empty folder.
class ArchiveFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Keeps every message shown and answers from a script (then with `fallback`).
class MessageRecorder final : public ui::MessageService {
public:
    MessageRecorder() { ui::setMessageService(this); }
    ~MessageRecorder() override { ui::setMessageService(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    ui::Answer show(const ui::Message& message) override
    {
        shown << message;
        return answers.isEmpty() ? fallback : answers.takeFirst();
    }

    QList<ui::Message> shown;
    QList<ui::Answer> answers;
    ui::Answer fallback = ui::Answer::Ok;
};

} // namespace orv::test
