// dsp-sim: plays the loudspeaker processor for the editor over TCP or a pseudo-terminal.
//
//   dsp-sim [--tcp ADDR:PORT] [--pty] [--id N] [--identity TEXT] [--lock PASSWORD]
//           [--log FILE] [--delay MS] [--silent] [--drop-after N] [--strict] [--split N]
//           [--byte-gap MS] [--stray-after] [--lose-next] [--swallow-next] [--hold MS]
//           [--hold-codes CODES:MS] [--lose CODES:N[:AFTER]] [--stray-start N] [--ack-edits]
//           [--swallow CODES] [--stray-sign CODES] [--copy-levels] [--junk KIND:RATE[:SEED]]
//           [--lose-quietly CODES:N[:AFTER]] [--loss-rate PERCENT[:SEED]] [--memory KIND]
//
// Without --tcp or --pty it listens on 127.0.0.1:9761. It runs until interrupted and then
// lists the protocol faults it saw on standard error (exit status 2 when there were any). With
// --drop-after N every connection is dropped after its Nth frame; --strict answers only frames
// sent to its ID or to 255; --split N writes every reply in two pieces, its last N bytes 20 ms
// after the rest; --byte-gap MS writes every reply one byte at a time, MS ms apart; --memory
// KIND starts with memory the editor never writes, in the current settings and in a stored
// preset 3: "tab-in-name" (a TAB in InA's name), "after-name-end" (bytes after the end of Out1's
// name), "gain-out-of-range" (InA band 1's gain code 65535), "links-disagree" (Out4's link mask
// names Out1, Out4, Out5 and Out6 while Out1's names Out1) or "all-ff" (every byte 0xFF).
// The line's faults: --stray-after follows every answer at once with the stray bytes 00 00, a
// write of their own; --lose-next loses the first frame (not applied, not answered, the loss
// sign 00 00 written in its answer's place); --swallow-next swallows the first answer, its frame
// applied; --hold MS holds every answer until MS ms after its frame arrived, and --hold-codes
// CODES:MS the answers to the command codes listed (decimal codes and ranges, as "48-62" or
// "18,52,60-62"), while the frames after them are read and applied meanwhile; answers keep their
// frames' order; --lose CODES:N:AFTER loses, of the frames with those codes, N after the first
// AFTER (0 when left out) as --lose-next loses one ("52:2" a gain edit and its next write);
// --stray-start N follows the Nth answer with the bytes 10 02 01 00 FF, the start of a frame
// that never comes, a write of their own; --ack-edits answers every channel edit (codes 48 to
// 62) with the plain acknowledgement instead of the echo of its code; --swallow CODES swallows
// the first answer to a frame of those codes; --stray-sign CODES writes the stray bytes 00 00,
// a write of their own, just before the first answer to a frame of those codes (a loss sign the
// line made up); --copy-levels follows the first level answer with a copy of it, in the same
// write; --junk KIND:RATE:SEED sends, beside the answers, a stream of bytes that form no frame at
// RATE bytes a second (up to 100000000; a line that takes less gets less): "random" (bytes from a
// generator seeded with SEED, 1 when left out), "zeros" (00 00 over and over) or "wrong-length"
// (level answers whose length byte says one byte more, then one byte less); with --silent it
// plays a bridge that sends nothing but that; --lose-quietly CODES:N:AFTER loses frames as --lose
// does, but on their way, with no loss sign; --loss-rate PERCENT:SEED loses that share of the
// frames read, each with its sign, as a generator seeded with SEED (1 when left out) draws them.
//
// Commands on standard input, one a line: "drop" ends the TCP connection, "hangup" hangs the
// pseudo-terminal up, "silent" and "talk" stop and resume answering, "malform
// levels|name|block|device|preset|written" sends the next level, preset-name, settings-block,
// device-memory, preset-block or download-confirmation reply out of shape once, "malform range"
// the next settings- or preset-block reply well formed with every byte 0xFF, "unasked N" follows
// the next reply with N level replies nobody asked for, cut short. "stray on" and "stray off"
// turn the stray bytes after each answer on and off, "lose" loses the next frame and "swallow"
// swallows the next answer (once each), "lose CODES N" and "lose CODES N after K" lose frames
// as --lose does, "stray start" follows the next answer with the start of a frame that never
// comes, "ack edits on" and "ack edits off" answer the channel edits with the acknowledgement or
// their echo, "hold all MS" holds every answer, "hold CODES MS" the answers to those codes, and
// "hold off" ends both holds; "swallow CODES" and "stray sign CODES" ("stray sign": any code) do
// once what --swallow and --stray-sign do, and "copy levels" what --copy-levels does; "junk
// KIND RATE" and "junk KIND RATE SEED" start the stream --junk starts, and "junk off" ends it;
// "lose quietly CODES N" and "lose quietly CODES N after K" do what --lose-quietly does, "loss
// rate PERCENT" and "loss rate PERCENT SEED" what --loss-rate does ("loss rate 0" ends it);
// "levels in MS" sends a level frame of the processor's own MS ms later, between its answers,
// and "copy levels in MS" a copy of its last level answer. "gains"
// asks for the gain codes of the nine channels' current settings: the line "G" and the nine
// codes, InA first, goes to the log (standard output without one).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/os/StopSignals.h"
#include "framework/os/TcpListener.h"
#include "tools/sim/ImageLayout.h"
#include "tools/sim/OddMemory.h"
#include "tools/sim/ProcessorMemory.h"
#include "tools/sim/SimFrontEnds.h"

namespace {

int Usage() {
    std::cerr << "usage: dsp-sim [--tcp ADDR:PORT] [--pty] [--id N] [--identity TEXT]\n"
                 "               [--lock PASSWORD] [--log FILE] [--delay MS] [--silent]\n"
                 "               [--drop-after N] [--strict] [--split N] [--byte-gap MS]\n"
                 "               [--stray-after] [--lose-next] [--swallow-next] [--hold MS]\n"
                 "               [--hold-codes CODES:MS] [--lose CODES:N[:AFTER]]\n"
                 "               [--stray-start N] [--ack-edits] [--swallow CODES]\n"
                 "               [--stray-sign CODES] [--copy-levels]\n"
                 "               [--junk random|zeros|wrong-length:RATE[:SEED]]\n"
                 "               [--lose-quietly CODES:N[:AFTER]] [--loss-rate PERCENT[:SEED]]\n"
                 "               [--memory tab-in-name|after-name-end|gain-out-of-range|\n"
                 "                         links-disagree|all-ff]\n";
    return 64;
}

bool ToInt(const std::string& text, int low, int high, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (...) {
        return false;
    }
}

// Command codes as "48-62" or "18,52,60-62": decimal codes and ranges, comma separated.
std::optional<std::vector<std::uint8_t>> CodeList(const std::string& text) {
    std::vector<std::uint8_t> codes;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const std::size_t dash = item.find('-');
        int low = 0, high = 0;
        if (!ToInt(item.substr(0, dash), 0, 255, low)) return std::nullopt;
        high = low;
        if (dash != std::string::npos && !ToInt(item.substr(dash + 1), low, 255, high))
            return std::nullopt;
        for (int code = low; code <= high; ++code) codes.push_back(static_cast<std::uint8_t>(code));
        at = comma + 1;
    }
    return codes;
}

// Milliseconds a hold may take.
bool HoldMs(const std::string& text, int& ms) { return ToInt(text, 0, 600000, ms); }

// A code hold, "CODES", the separator and "MS"; false when the text is none.
bool CodeHold(const std::string& text, char separator, std::vector<std::uint8_t>& codes, int& ms) {
    const std::size_t at = text.rfind(separator);
    if (at == std::string::npos || !HoldMs(text.substr(at + 1), ms)) return false;
    std::optional<std::vector<std::uint8_t>> list = CodeList(text.substr(0, at));
    if (list) codes = std::move(*list);
    return list.has_value();
}

// A frame loss, "CODES", the separator, "N" and, after a second separator or the word "after",
// "AFTER"; false when the text is none.
struct TFrameLoss {
    std::vector<std::uint8_t> codes;
    int count = 0;
    int after = 0;
};
std::optional<TFrameLoss> FrameLoss(const std::string& text, char separator) {
    TFrameLoss loss;
    const std::size_t first = text.find(separator);
    if (first == std::string::npos) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> codes = CodeList(text.substr(0, first));
    if (!codes) return std::nullopt;
    loss.codes = std::move(*codes);
    std::string rest = text.substr(first + 1);
    const std::string afterWord = separator == ' ' ? " after " : std::string(1, separator);
    const std::size_t at = rest.find(afterWord);
    if (at != std::string::npos) {
        if (!ToInt(rest.substr(at + afterWord.size()), 0, 1 << 20, loss.after)) return std::nullopt;
        rest = rest.substr(0, at);
    }
    if (!ToInt(rest, 1, 1 << 20, loss.count)) return std::nullopt;
    return loss;
}

// Takes "hold all MS" or "hold CODES MS"; false when the line is neither.
bool Hold(dsp::sim::ProcessorSimulator& simulator, const std::string& line) {
    int ms = 0;
    std::vector<std::uint8_t> codes;
    if (line.rfind("hold all ", 0) == 0 && HoldMs(line.substr(9), ms)) {
        simulator.SetHoldAll(ms);
    } else if (line.rfind("hold ", 0) == 0 && CodeHold(line.substr(5), ' ', codes, ms)) {
        simulator.SetHoldCodes(std::move(codes), ms);
    } else {
        return false;
    }
    return true;
}

// The text before a seed given after the separator, which goes to `seed` (left as it is where
// none is given); nothing when the seed is no number.
std::optional<std::string> WithoutSeed(const std::string& text, char separator, int& seed) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) return text;
    if (!ToInt(text.substr(at + 1), 0, 1 << 30, seed)) return std::nullopt;
    return text.substr(0, at);
}

// A junk stream, "KIND", the separator, "RATE" and, after a second separator, "SEED"; nothing
// when the text is none.
struct TJunk {
    dsp::sim::SimJunk kind = dsp::sim::SimJunk::Off;
    int rate = 0;
    int seed = 1;
};
std::optional<TJunk> Junk(const std::string& text, char separator) {
    using dsp::sim::SimJunk;
    TJunk junk;
    const std::size_t first = text.find(separator);
    if (first == std::string::npos) return std::nullopt;
    const std::string kind = text.substr(0, first);
    if (kind == "random") {
        junk.kind = SimJunk::Random;
    } else if (kind == "zeros") {
        junk.kind = SimJunk::ZeroPairs;
    } else if (kind == "wrong-length") {
        junk.kind = SimJunk::WrongLength;
    } else {
        return std::nullopt;
    }
    const std::optional<std::string> rate =
        WithoutSeed(text.substr(first + 1), separator, junk.seed);
    if (!rate || !ToInt(*rate, 1, 100000000, junk.rate)) return std::nullopt;
    return junk;
}

// A share of frames lost, "PERCENT" and, after the separator, "SEED"; nothing when the text is
// none.
struct TLossRate {
    int percent = 0;
    int seed = 1;
};
std::optional<TLossRate> LossRate(const std::string& text, char separator) {
    TLossRate rate;
    const std::optional<std::string> percent = WithoutSeed(text, separator, rate.seed);
    if (!percent || !ToInt(*percent, 0, 100, rate.percent)) return std::nullopt;
    return rate;
}

void SetLossRate(dsp::sim::ProcessorSimulator& simulator, const TLossRate& rate) {
    simulator.SetLossRate(rate.percent / 100.0, static_cast<std::uint32_t>(rate.seed));
}

void StartJunk(dsp::sim::ProcessorSimulator& simulator, const TJunk& junk) {
    simulator.SetJunk(junk.kind, static_cast<std::size_t>(junk.rate),
                      static_cast<std::uint32_t>(junk.seed));
}

// "G" and the gain codes of the nine channels' current settings, InA first.
std::string GainsReport(const dsp::sim::ProcessorMemory& memory) {
    using namespace dsp::sim;
    std::string report = "G";
    for (int ch = 0; ch < dsp::ChannelCount; ++ch) {
        const int offset = ProcessorMemory::ChannelOffset(ch) + layout::LayoutOf(ch).gain;
        report += " " + std::to_string(memory.Word(offset));
    }
    return report;
}

// The log file, written by the simulator's threads (through the log's subscription) and by the
// standard-input thread, a line at a time. Each writer holds it, so it lasts as long as any.
class LogFile {
public:
    bool Open(const std::string& path) {
        std::lock_guard<std::mutex> guard(lock_);
        out_.open(path, std::ios::out | std::ios::trunc);
        return static_cast<bool>(out_);
    }
    bool IsOpen() {
        std::lock_guard<std::mutex> guard(lock_);
        return out_.is_open();
    }
    void Write(const std::string& line) {
        std::lock_guard<std::mutex> guard(lock_);
        if (!out_.is_open()) return;
        out_ << line << '\n';
        out_.flush();
    }
    void Close() {
        std::lock_guard<std::mutex> guard(lock_);
        out_.close();
    }

private:
    std::mutex lock_;
    std::ofstream out_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace dsp;
    using namespace dsp::sim;

    // Before any thread starts, so that every thread holds the stop signals back for main.
    TStopSignals stopSignals;

    SimulatorOptions options;
    std::string tcp, logPath;
    bool pty = false, silent = false;
    bool strayAfter = false;
    int delay = 0, dropAfter = 0, split = 0, byteGap = 0, loseNext = 0, swallowNext = 0;
    int holdAll = 0, holdCodesMs = 0, strayStart = 0;
    bool ackEdits = false, copyLevels = false;
    std::vector<std::uint8_t> heldCodes;
    std::optional<std::vector<std::uint8_t>> swallowCodes, straySignCodes;
    std::optional<TFrameLoss> codeLoss, quietLoss;
    std::optional<TLossRate> lossRate;
    std::optional<TJunk> junk;
    std::optional<OddMemory> oddMemory;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        int n = 0;
        if (arg == "--tcp" && value(tcp)) {
        } else if (arg == "--pty") {
            pty = true;
        } else if (arg == "--id" && value(v) && ToInt(v, 1, 254, n)) {
            options.deviceId = static_cast<std::uint8_t>(n);
        } else if (arg == "--identity" && value(options.identity)) {
        } else if (arg == "--lock" && value(options.lockPassword)) {
        } else if (arg == "--log" && value(logPath)) {
        } else if (arg == "--delay" && value(v) && ToInt(v, 0, 600000, delay)) {
        } else if (arg == "--silent") {
            silent = true;
        } else if (arg == "--drop-after" && value(v) && ToInt(v, 0, 1 << 30, dropAfter)) {
        } else if (arg == "--strict") {
            options.strictReceiver = true;
        } else if (arg == "--split" && value(v) && ToInt(v, 0, 64, split)) {
        } else if (arg == "--byte-gap" && value(v) && ToInt(v, 0, 1000, byteGap)) {
        } else if (arg == "--stray-after") {
            strayAfter = true;
        } else if (arg == "--lose-next") {
            ++loseNext;
        } else if (arg == "--swallow-next") {
            ++swallowNext;
        } else if (arg == "--hold" && value(v) && HoldMs(v, holdAll)) {
        } else if (arg == "--hold-codes" && value(v) && CodeHold(v, ':', heldCodes, holdCodesMs)) {
        } else if (arg == "--lose" && value(v) && (codeLoss = FrameLoss(v, ':'))) {
        } else if (arg == "--stray-start" && value(v) && ToInt(v, 1, 1 << 20, strayStart)) {
        } else if (arg == "--ack-edits") {
            ackEdits = true;
        } else if (arg == "--swallow" && value(v) && (swallowCodes = CodeList(v))) {
        } else if (arg == "--stray-sign" && value(v) && (straySignCodes = CodeList(v))) {
        } else if (arg == "--copy-levels") {
            copyLevels = true;
        } else if (arg == "--junk" && value(v) && (junk = Junk(v, ':'))) {
        } else if (arg == "--lose-quietly" && value(v) && (quietLoss = FrameLoss(v, ':'))) {
        } else if (arg == "--loss-rate" && value(v) && (lossRate = LossRate(v, ':'))) {
        } else if (arg == "--memory" && value(v) && (oddMemory = OddMemoryNamed(v))) {
        } else {
            return Usage();
        }
    }
    if (tcp.empty() && !pty) tcp = "127.0.0.1:9761";

    ProcessorSimulator simulator(options);
    simulator.SetSilent(silent);
    simulator.SetReplyDelay(delay);
    simulator.SetDropAfterFrames(dropAfter);
    simulator.SetSplitReplies(static_cast<std::size_t>(split));
    simulator.SetByteGap(byteGap);
    simulator.SetStrayAfterReply(strayAfter);
    for (; loseNext > 0; --loseNext) simulator.LoseNextFrame();
    for (; swallowNext > 0; --swallowNext) simulator.SwallowNextAnswer();
    simulator.SetHoldAll(holdAll);
    simulator.SetHoldCodes(heldCodes, holdCodesMs);
    if (codeLoss) simulator.LoseFrames(codeLoss->codes, codeLoss->count, codeLoss->after);
    if (strayStart > 0) simulator.StrayFrameStartAfter(strayStart);
    simulator.SetAckEdits(ackEdits);
    if (swallowCodes) simulator.SwallowNextAnswer(*swallowCodes);
    if (straySignCodes) simulator.StraySignBeforeNextAnswer(*straySignCodes);
    if (copyLevels) simulator.CopyNextLevelAnswer();
    if (junk) StartJunk(simulator, *junk);
    if (quietLoss) simulator.DropFrames(quietLoss->codes, quietLoss->count, quietLoss->after);
    if (lossRate) SetLossRate(simulator, *lossRate);
    if (oddMemory) {
        simulator.ChangeMemory([&](ProcessorMemory& memory) { PutOddMemory(memory, *oddMemory); });
    }

    const auto log = std::make_shared<LogFile>();
    SimLogSubscription logging;
    if (!logPath.empty()) {
        if (!log->Open(logPath)) {
            std::cerr << "dsp-sim: cannot write " << logPath << "\n";
            return 1;
        }
        logging = simulator.Subscribe([log](const std::string& line) { log->Write(line); });
    }

    SimTcpServer server(simulator);
    if (!tcp.empty()) {
        std::string address;
        std::uint16_t port = 0;
        if (!ParseAddressAndPort(tcp, address, port)) return Usage();
        if (!server.Start(address, port)) {
            std::cerr << "dsp-sim: cannot listen on " << tcp << "\n";
            return 1;
        }
        std::cout << "tcp " << address << ":" << server.Port() << std::endl;
    }
    SimPty terminal(simulator);
    if (pty) {
        if (!terminal.Start()) {
            std::cerr << "dsp-sim: no pseudo-terminal to be had\n";
            return 1;
        }
        std::cout << "pty " << terminal.SlavePath() << std::endl;
    }

    // Commands from standard input; the reader is left behind when the simulator stops.
    std::thread([&, log] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line == "drop") {
                server.DropConnection();
            } else if (line == "hangup") {
                terminal.HangUp();
            } else if (line == "silent" || line == "talk") {
                simulator.SetSilent(line == "silent");
            } else if (line == "malform levels") {
                simulator.MalformNext(SimMalformation::ShortLevels);
            } else if (line == "malform name") {
                simulator.MalformNext(SimMalformation::NameSlot30);
            } else if (line == "malform block") {
                simulator.MalformNext(SimMalformation::Block16);
            } else if (line == "malform device") {
                simulator.MalformNext(SimMalformation::DeviceShort);
            } else if (line == "malform preset") {
                simulator.MalformNext(SimMalformation::PresetAhead);
            } else if (line == "malform written") {
                simulator.MalformNext(SimMalformation::WrittenAhead);
            } else if (line == "malform range") {
                simulator.MalformNext(SimMalformation::OutOfRange);
            } else if (int count = 0;
                       line.rfind("unasked ", 0) == 0 && ToInt(line.substr(8), 1, 100, count)) {
                simulator.SendUnaskedAfterNext(count);
            } else if (line == "stray on" || line == "stray off") {
                simulator.SetStrayAfterReply(line == "stray on");
            } else if (line == "lose") {
                simulator.LoseNextFrame();
            } else if (line == "swallow") {
                simulator.SwallowNextAnswer();
            } else if (std::optional<std::vector<std::uint8_t>> codes;
                       line.rfind("swallow ", 0) == 0 && (codes = CodeList(line.substr(8)))) {
                simulator.SwallowNextAnswer(*codes);
            } else if (line == "stray sign") {
                simulator.StraySignBeforeNextAnswer();
            } else if (std::optional<std::vector<std::uint8_t>> signCodes;
                       line.rfind("stray sign ", 0) == 0 &&
                       (signCodes = CodeList(line.substr(11)))) {
                simulator.StraySignBeforeNextAnswer(*signCodes);
            } else if (line == "copy levels") {
                simulator.CopyNextLevelAnswer();
            } else if (std::optional<TFrameLoss> quiet; line.rfind("lose quietly ", 0) == 0 &&
                                                        (quiet = FrameLoss(line.substr(13), ' '))) {
                simulator.DropFrames(quiet->codes, quiet->count, quiet->after);
            } else if (std::optional<TFrameLoss> loss;
                       line.rfind("lose ", 0) == 0 && (loss = FrameLoss(line.substr(5), ' '))) {
                simulator.LoseFrames(loss->codes, loss->count, loss->after);
            } else if (std::optional<TLossRate> rate; line.rfind("loss rate ", 0) == 0 &&
                                                      (rate = LossRate(line.substr(10), ' '))) {
                SetLossRate(simulator, *rate);
            } else if (int inMs = 0; line.rfind("levels in ", 0) == 0 &&
                                     ToInt(line.substr(10), 0, 600000, inMs)) {
                simulator.SendLevelsOnItsOwn(inMs);
            } else if (int copyInMs = 0; line.rfind("copy levels in ", 0) == 0 &&
                                         ToInt(line.substr(15), 0, 600000, copyInMs)) {
                simulator.SendLevelsOnItsOwn(copyInMs, true);
            } else if (line == "stray start") {
                simulator.StrayFrameStartAfter(1);
            } else if (line == "ack edits on" || line == "ack edits off") {
                simulator.SetAckEdits(line == "ack edits on");
            } else if (line == "hold off") {
                simulator.SetHoldAll(0);
                simulator.SetHoldCodes({}, 0);
            } else if (line == "junk off") {
                simulator.SetJunk(SimJunk::Off, 0);
            } else if (std::optional<TJunk> stream;
                       line.rfind("junk ", 0) == 0 && (stream = Junk(line.substr(5), ' '))) {
                StartJunk(simulator, *stream);
            } else if (line == "gains") {
                // Where a test reads what the processor holds: in the log, after the frames
                // read before the question.
                const std::string report = GainsReport(simulator.Memory());
                if (log->IsOpen()) {
                    log->Write(report);
                } else {
                    std::cout << report << std::endl;
                }
            } else if (Hold(simulator, line)) {
            } else if (!line.empty()) {
                std::cerr << "dsp-sim: unknown command " << line << std::endl;
            }
        }
    }).detach();

    stopSignals.Wait();
    server.Stop();
    terminal.Stop();
    logging.End();
    // The standard-input thread, left behind, writes to the log under its lock: the log closes
    // under it too, after the last line written.
    log->Close();

    const auto faults = simulator.Faults();
    for (const std::string& f : faults) std::cerr << "fault: " << f << "\n";
    const std::size_t count = simulator.FaultCount();
    if (count > faults.size()) std::cerr << "fault: " << count - faults.size() << " more\n";
    return count == 0 ? 0 : 2;
}
