// What the receiver tests share: a scripted port opener, sentences with
// their checksums, and the recordings cut into epochs.
#pragma once

#include "gps/gps_port_link.h"
#include "gps/gps_receiver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace receiver_test {

// "$" + body + "*hh" with the body's checksum.
inline std::string Sentence(const std::string& body)
{
    unsigned sum = 0;
    for (unsigned char c : body)
        sum ^= c;
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Ports that exist or not, and what each sends as soon as it is opened.
class ScriptedPortOpener final : public CGpsPortOpener {
public:
    struct Record {
        std::vector<int> opened; // every port asked for, in order
        std::vector<std::string> sent;
        CReceiverLineBuffer* buffer = nullptr;
    };

    explicit ScriptedPortOpener(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    // A port that opens and sends `bytes` at once.
    void AddPort(int port, std::string bytes = "") { m_ports[port] = std::move(bytes); }

    std::unique_ptr<CGpsPortLink> Open(int port, const CGpsSerialParams&, CReceiverLineBuffer& buffer) override
    {
        m_record->opened.push_back(port);
        auto found = m_ports.find(port);
        if (found == m_ports.end())
            return nullptr;
        m_record->buffer = &buffer;
        Feed(buffer, found->second);
        return std::make_unique<Link>(m_record);
    }

    static void Feed(CReceiverLineBuffer& buffer, const std::string& bytes)
    {
        for (unsigned char byte : bytes) {
            buffer.Hold(CReceiverLineBuffer::kReaderThread);
            buffer.AppendByte(byte);
            buffer.Release();
        }
    }

private:
    class Link final : public CGpsPortLink {
    public:
        explicit Link(std::shared_ptr<Record> record) : m_record(std::move(record)) {}
        void Close() override { m_closed = true; }
        bool Send(const char* bytes, int length) override
        {
            m_record->sent.emplace_back(bytes, static_cast<std::size_t>(length));
            return !m_closed;
        }
        LONG GetReaderStatus() const override { return m_closed ? kReaderStopped : kReaderRunning; }

    private:
        std::shared_ptr<Record> m_record;
        bool m_closed = false;
    };

    std::shared_ptr<Record> m_record;
    std::map<int, std::string> m_ports;
};

// A receiver over scripted ports, with the record of what it did.
struct ScriptedReceiver {
    explicit ScriptedReceiver(const std::map<int, std::string>& ports = {{1, ""}})
        : record(std::make_shared<ScriptedPortOpener::Record>())
    {
        auto opener = std::make_unique<ScriptedPortOpener>(record);
        for (const auto& [port, bytes] : ports)
            opener->AddPort(port, bytes);
        receiver = std::make_unique<CGpsReceiver>(std::move(opener), false);
    }
    // Bytes arriving on the open port.
    void Feed(const std::string& bytes) const
    {
        ASSERT_NE(record->buffer, nullptr) << "no port opened";
        ScriptedPortOpener::Feed(*record->buffer, bytes);
    }
    std::shared_ptr<ScriptedPortOpener::Record> record;
    std::unique_ptr<CGpsReceiver> receiver;
};

// The sentence lines of a recording in tests/data, each with its line end,
// grouped into epochs: a new epoch starts where an RMC or GGA sentence
// carries another time of day than the epoch's.
inline std::vector<std::string> ReadEpochs(const std::string& name)
{
    const std::string path = std::string(PELMORA_SOURCE_DIR) + "/gps/tests/data/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<std::string> epochs(1);
    std::string epochTime;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '$')
            continue;
        if (line.back() != '\r')
            line += '\r';
        if (line.size() > 7 && (line.compare(3, 3, "RMC") == 0 || line.compare(3, 3, "GGA") == 0)) {
            std::string time = line.substr(7, line.find(',', 7) - 7);
            if (!epochTime.empty() && time != epochTime && !epochs.back().empty())
                epochs.emplace_back();
            epochTime = time;
        }
        epochs.back() += line + "\n";
    }
    return epochs;
}

// Radians of an NMEA "dddmm.mmmm" angle and its hemisphere letter.
inline double NmeaRadians(const std::string& field, char hemisphere)
{
    const double value = std::stod(field);
    const double degrees = static_cast<int>(value / 100) + (value - 100 * static_cast<int>(value / 100)) / 60.0;
    const double sign = hemisphere == 'S' || hemisphere == 'W' ? -1.0 : 1.0;
    return sign * degrees * 0.017453292519943295;
}

} // namespace receiver_test
