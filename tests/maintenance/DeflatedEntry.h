#pragma once

// An archive entry of any size written in a moment: its bytes are pieces
// deflated once, each repeated as many times as asked, handed to libzip
// already compressed (libzip stores them as they are). A 4 GiB entry of
// zeros costs a few megabytes of archive and no time to make.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

#include <zip.h>
#include <zlib.h>

namespace orv::test {

class DeflatedEntry {
public:
    // `bytes`, `times` times over, after the pieces already added.
    void add(const QByteArray& bytes, qint64 times = 1)
    {
        m_pieces.push_back({deflated(bytes), times});
        const uLong one = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
        // The check of the piece repeated, by doubling.
        uLong repeated = 0;
        uLong power = one;
        qint64 powerBytes = bytes.size();
        for (qint64 left = times; left > 0; left >>= 1) {
            if (left & 1)
                repeated = crc32_combine(repeated, power, z_off_t(powerBytes));
            power = crc32_combine(power, power, z_off_t(powerBytes));
            powerBytes *= 2;
        }
        m_crc = crc32_combine(m_crc, repeated, z_off_t(bytes.size() * times));
        m_size += bytes.size() * times;
    }
    qint64 size() const { return m_size; }

    // Writes `archivePath` with this entry alone, named `name`.
    bool write(const QString& archivePath, const char* name)
    {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            return false;
        zip_source_t* source = zip_source_function(archive, &DeflatedEntry::call, this);
        if (!source || zip_file_add(archive, name, source, 0) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        return zip_close(archive) == 0;
    }

private:
    struct Piece {
        QByteArray deflated;
        qint64 times;
    };
    std::vector<Piece> m_pieces;
    qint64 m_size = 0;
    uLong m_crc = 0;
    // Where libzip reads: piece, repetition, byte.
    std::size_t m_piece = 0;
    qint64 m_time = 0;
    qint64 m_at = 0;
    bool m_closed = false; // the closing block was read

    // A raw deflate stream of `bytes` that ends on a byte boundary and is
    // not the last block, so that pieces follow one another.
    static QByteArray deflated(const QByteArray& bytes)
    {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size())) + 64), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        z.avail_in = uInt(bytes.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FULL_FLUSH);
        out.truncate(qsizetype(z.total_out));
        deflateEnd(&z);
        return out;
    }
    // The last block: empty, marked final.
    static QByteArray closing() { return QByteArray("\x03\x00", 2); }

    qint64 compressedSize() const
    {
        qint64 bytes = closing().size();
        for (const Piece& p : m_pieces)
            bytes += p.deflated.size() * p.times;
        return bytes;
    }

    zip_int64_t read(char* data, zip_uint64_t length)
    {
        zip_uint64_t given = 0;
        while (given < length) {
            if (m_piece == m_pieces.size()) {
                const QByteArray end = closing();
                if (m_closed || m_at >= end.size())
                    break;
                const qint64 n = std::min<qint64>(qint64(length - given), end.size() - m_at);
                std::memcpy(data + given, end.constData() + m_at, std::size_t(n));
                given += zip_uint64_t(n);
                m_at += n;
                m_closed = m_at == end.size();
                continue;
            }
            const Piece& p = m_pieces[m_piece];
            const qint64 n = std::min<qint64>(qint64(length - given), p.deflated.size() - m_at);
            std::memcpy(data + given, p.deflated.constData() + m_at, std::size_t(n));
            given += zip_uint64_t(n);
            m_at += n;
            if (m_at == p.deflated.size()) {
                m_at = 0;
                if (++m_time == p.times) {
                    m_time = 0;
                    ++m_piece;
                }
            }
        }
        return zip_int64_t(given);
    }

    static zip_int64_t call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* e = static_cast<DeflatedEntry*>(self);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            e->m_piece = 0;
            e->m_time = 0;
            e->m_at = 0;
            e->m_closed = false;
            return 0;
        case ZIP_SOURCE_READ:
            return e->read(static_cast<char*>(data), length);
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(e->m_size);
            st->comp_size = zip_uint64_t(e->compressedSize());
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = zip_uint32_t(e->m_crc);
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return 0;
        }
    }
};

} // namespace orv::test
