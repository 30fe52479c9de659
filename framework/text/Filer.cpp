/*
 * Writes a component tree to a binary form stream and reads one back into components. Every value
 * is a one-byte TValueType tag followed by its little-endian payload. After the signature, a
 * component is its class name and name as short strings, its property records, an end of list, its
 * children and another end of list. TWriter flattens nested plain objects into dotted property
 * names and writes component references as owner paths from the root. TReader reads in the same
 * order and keeps references as fixups until FinishRead, when the whole tree exists, then calls
 * Loaded on each component it read; on failure AbandonRead deletes what the reader created. A
 * locked registry maps class names to factories.
 */
#include "framework/text/Filer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <mutex>

#include "framework/core/Collection.h"
#include "framework/core/Exceptions.h"
#include "framework/text/StrUtils.h"

namespace dsp {

namespace {

// Lists, collections, properties and components together may nest this deep in a stream that is
// read; a deeper one is refused rather than allowed to exhaust the stack. Writing stops well
// before it, so that whatever is written can be read.
constexpr int kMaxDepth = 128;
constexpr int kMaxWriteDepth = 48;

// Goes through the unsigned type so that every shift is defined for negative values: the int16 -2
// becomes 0xFFFE and is written as FE FF.
template <typename T>
void PutLittleEndian(unsigned char* out, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<unsigned char>(bits & 0xFF);
        bits = static_cast<decltype(bits)>(bits >> 8);
    }
}

template <typename T>
T GetLittleEndian(const unsigned char* in) {
    std::make_unsigned_t<T> bits = 0;
    // Builds from the last, most significant byte down: FE FF for an int16 builds 0xFFFE, which
    // the cast back gives as -2.
    for (std::size_t i = sizeof(T); i-- > 0;) {
        bits = static_cast<decltype(bits)>((bits << 8) | in[i]);
    }
    return static_cast<T>(bits);
}

// Keeps a value for the length of a scope and restores the old one on every exit.
template <typename T>
class Restore {
public:
    // The old value is copied at construction, and the destructor moves it back even when the
    // scope is left by an exception.
    explicit Restore(T& target) : target_(target), saved_(target) {}
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() { target_ = std::move(saved_); }

private:
    T& target_;
    T saved_;
};

class DepthGuard {
public:
    DepthGuard(int& depth, const std::function<void()>& tooDeep) : depth_(depth) {
        // The count is undone before tooDeep runs, because tooDeep may throw, and a constructor
        // that throws never reaches its destructor.
        if (++depth_ > kMaxDepth) {
            --depth_;
            tooDeep();
        }
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    ~DepthGuard() { --depth_; }

private:
    int& depth_;
};

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, TComponentFactory>& Registry() {
    static std::map<std::string, TComponentFactory> classes;
    return classes;
}

std::string ValueTypeName(TValueType type) {
    static const char* const names[] = {
        "end of list", "list", "integer", "integer", "integer", "float",      "string", "ident",
        "False",       "True", "binary",  "set",     "nil",     "collection", "integer"};
    // Indexed directly by the tag; a tag past vaInt64 is named unknown.
    return type <= vaInt64 ? names[type] : "unknown";
}

// A read error that knows the dotted path of the property it happened in, so that each level on
// the way out can put its own name in front.
class EFormReadError : public EReadError {
public:
    // Path and detail are kept apart, so each enclosing level can rebuild the message with a
    // longer path rather than nesting one message inside another.
    EFormReadError(std::string path, std::string detail)
        : EReadError("Error reading " + path + ": " + detail),
          path_(std::move(path)),
          detail_(std::move(detail)) {}
    const std::string& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

private:
    std::string path_;
    std::string detail_;
};

// Inside a catch block: the error again, with segment in front of its path.
[[noreturn]] void RethrowWithin(const std::string& segment) {
    try {
        throw;
    } catch (const EFormReadError& e) {
        const std::string& inner = e.Path();
        throw EFormReadError(inner.starts_with('[') ? segment + inner : segment + "." + inner,
                             e.Detail());
    } catch (const Exception& e) {
        throw EFormReadError(segment, e.Message());
    }
}

}  // namespace

// ======================================================================= sizes

void CheckStoredExtent(const TPropInfo& property, long long value) {
    // Only integer properties named Width, Height, ClientWidth or ClientHeight, in any letter
    // case, are refused, and only outside ±kMaxStoredExtent; every other value passes.
    if (property.Kind() != tkInteger || (value >= -kMaxStoredExtent && value <= kMaxStoredExtent))
        return;
    for (const char* name : {"Width", "Height", "ClientWidth", "ClientHeight"}) {
        if (SameText(property.Name(), name)) {
            throw EPropertyConvertError(property.Name() + " " + std::to_string(value) +
                                        " is larger than any screen");
        }
    }
}

// ======================================================================= writer

void TWriter::WriteBytes(const void* data, std::size_t size) {
    stream_.WriteBuffer(data, static_cast<std::int64_t>(size));
}

void TWriter::WriteValue(TValueType type) {
    const auto byte = static_cast<std::uint8_t>(type);
    WriteBytes(&byte, 1);
}

void TWriter::WriteShortString(std::string_view text) {
    // The length goes in one byte, so 255 is the most; the error shows the first 40 characters.
    if (text.size() > 255) {
        throw EWriteError("Name too long for a form stream: " + std::string(text.substr(0, 40)) +
                          "...");
    }
    const auto length = static_cast<std::uint8_t>(text.size());
    WriteBytes(&length, 1);
    WriteBytes(text.data(), text.size());
}

void TWriter::WritePropName(std::string_view name) {
    if (name.empty()) throw EWriteError("A property needs a name");
    // Inside a flattened object, propPath_ holds the owning property names with dots, so Color of
    // Font goes out as Font.Color, and the whole dotted name must fit in 255 bytes.
    WriteShortString(propPath_ + std::string(name));
}

void TWriter::WriteInteger(long long value) {
    unsigned char buffer[9];
    std::size_t size;
    // The smallest tag that holds the value is chosen: 100 fits int8 and takes 2 bytes; 200 does
    // not, and goes out as vaInt16 with C8 00, 3 bytes in all.
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        buffer[0] = vaInt8;
        PutLittleEndian(buffer + 1, static_cast<std::int8_t>(value));
        size = 2;
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        buffer[0] = vaInt16;
        PutLittleEndian(buffer + 1, static_cast<std::int16_t>(value));
        size = 3;
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        buffer[0] = vaInt32;
        PutLittleEndian(buffer + 1, static_cast<std::int32_t>(value));
        size = 5;
    } else {
        buffer[0] = vaInt64;
        PutLittleEndian(buffer + 1, static_cast<std::int64_t>(value));
        size = 9;
    }
    WriteBytes(buffer, size);
}

void TWriter::WriteFloat(double value) {
    unsigned char buffer[9];
    buffer[0] = vaDouble;
    // The double's IEEE bits go out as a 64-bit integer, so the value reads back exactly.
    PutLittleEndian(buffer + 1, std::bit_cast<std::uint64_t>(value));
    WriteBytes(buffer, sizeof buffer);
}

void TWriter::WriteString(std::string_view value) {
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw EWriteError("Text too long for a form stream");
    }
    unsigned char header[5];
    header[0] = vaString;
    PutLittleEndian(header + 1, static_cast<std::uint32_t>(value.size()));
    WriteBytes(header, sizeof header);
    WriteBytes(value.data(), value.size());
}

void TWriter::WriteIdent(std::string_view ident) {
    WriteValue(vaIdent);
    WriteShortString(ident);
}

void TWriter::WriteBinary(const void* data, std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw EWriteError("Binary value too long for a form stream");
    }
    unsigned char header[5];
    header[0] = vaBinary;
    PutLittleEndian(header + 1, static_cast<std::uint32_t>(size));
    WriteBytes(header, sizeof header);
    WriteBytes(data, size);
}

void TWriter::WriteSet(const TEnumInfo& elements, std::uint64_t bits) {
    WriteValue(vaSet);
    // Only bits that name one of the first 64 listed elements are written; an empty short string,
    // a zero length byte, ends the set.
    for (std::size_t i = 0; i < elements.names.size() && i < 64; ++i) {
        if ((bits >> i) & 1U) WriteShortString(elements.names[i]);
    }
    WriteShortString({});
}

void TWriter::WriteProperties(TPersistent& instance) {
    for (const TPropInfo* property : instance.ClassInfo().Properties()) {
        if (property->IsStored(&instance)) WriteProperty(instance, *property);
    }
    // After the published properties, DefineProperties lets the instance add its own values
    // through this writer's DefineProperty and DefineBinaryProperty.
    instance.DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent& instance, const TPropInfo& property) {
    if (property.Kind() == tkClass) {
        WriteObjectProperty(instance, property);
        return;
    }
    if (!property.HasSetter()) return;
    switch (property.Kind()) {
        case tkInteger:
        case tkChar:
            if (property.IsDefaultValue(&instance)) return;
            WritePropName(property.Name());
            WriteInteger(property.GetOrdinal(&instance));
            break;
        case tkEnumeration: {
            if (property.IsDefaultValue(&instance)) return;
            const long long value = property.GetOrdinal(&instance);
            WritePropName(property.Name());
            // Booleans go out as True or False tags, other enumerations as the value's name, and
            // as a plain integer only when the value has no name; ReadPropValue accepts all three
            // forms.
            if (property.EnumInfo() == &BooleanEnumInfo()) {
                WriteBoolean(value != 0);
            } else if (std::string ident = property.EnumInfo()->NameOf(value); !ident.empty()) {
                WriteIdent(ident);
            } else {
                WriteInteger(value);
            }
            break;
        }
        case tkSet:
            if (property.IsDefaultValue(&instance)) return;
            WritePropName(property.Name());
            WriteSet(*property.EnumInfo(),
                     static_cast<std::uint64_t>(property.GetOrdinal(&instance)));
            break;
        case tkFloat: {
            const double value = property.GetFloat(&instance);
            // Zero floats and empty strings are not written, so reading such a stream leaves these
            // properties as the instance already holds them.
            if (value == 0) return;
            WritePropName(property.Name());
            WriteFloat(value);
            break;
        }
        case tkString: {
            const std::string value = property.GetString(&instance);
            if (value.empty()) return;
            WritePropName(property.Name());
            WriteString(value);
            break;
        }
        default: break;
    }
}

void TWriter::WriteObjectProperty(TPersistent& instance, const TPropInfo& property) {
    TPersistent* object = property.GetObject(&instance);
    if (object == nullptr) return;
    auto* component = dynamic_cast<TComponent*>(object);
    if (component != nullptr && property.HasSetter()) {
        // A component the property can point elsewhere is a reference; a component the property
        // cannot change is part of the instance and written with it, as below.
        WritePropName(property.Name());
        WriteIdent(ReferencePath(component));
        return;
    }
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
        WritePropName(property.Name());
        WriteCollection(*collection);
        return;
    }
    // Each flattened level adds one dot to propPath_, so the dot count is the nesting depth: a
    // path of Font.Style. counts 2.
    if (std::count(propPath_.begin(), propPath_.end(), '.') >= kMaxWriteDepth) {
        throw EWriteError("Objects nest too deeply to be written: " + propPath_);
    }
    Restore<std::string> path(propPath_);
    propPath_ += property.Name() + ".";
    WriteProperties(*object);
}

std::string TWriter::ReferencePath(TComponent* component) const {
    std::string path;
    // Walks owners from the component up to root_: Button1, owned by Panel1, owned by the root,
    // gives Panel1.Button1. An unnamed component on the way, or a chain that ends without meeting
    // the root, refuses the reference. The root itself gives an empty path, which Resolve turns
    // back into the root.
    for (TComponent* c = component; c != root_; c = c->Owner()) {
        if (c == nullptr || c->Name().empty()) {
            throw EWriteError(
                "Cannot write a reference to " +
                (component->Name().empty() ? component->ClassName() : component->Name()) +
                ": it is not a named part of " +
                (root_ != nullptr ? root_->ClassName() : std::string("the stream")));
        }
        path = path.empty() ? c->Name() : c->Name() + "." + path;
    }
    return path;
}

void TWriter::WriteCollection(TCollection& collection) {
    WriteValue(vaCollection);
    Restore<std::string> path(propPath_);
    // Item properties start a fresh path, because each item is read with the item itself as the
    // instance.
    propPath_.clear();
    // Each item becomes a list of its properties, and one more end of list closes the collection.
    for (int i = 0; i < collection.Count(); ++i) {
        WriteListBegin();
        WriteProperties(*collection.Items(i));
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc&,
                             const TWriterProc& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    // The position check refuses a writeData that writes nothing, because the name would then be
    // followed by no value for the reader to skip.
    const std::int64_t start = stream_.Position();
    {
        Restore<std::string> path(propPath_);
        propPath_.clear();
        writeData(*this);
    }
    if (stream_.Position() == start) {
        throw EWriteError("Defined property " + name + " wrote no value");
    }
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&,
                                   const TStreamProc& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    // The bytes are gathered first so the length is known before the header, and the name goes out
    // only once writeData has succeeded.
    TMemoryStream bytes;
    writeData(bytes);
    WritePropName(name);
    WriteBinary(bytes.Memory(), static_cast<std::size_t>(bytes.Size()));
}

void TWriter::WriteComponent(TComponent& component) {
    // csWriting is set for the whole write and cleared on any exit, including an exception from a
    // child.
    struct Writing {
        TComponent& c;
        explicit Writing(TComponent& component) : c(component) {
            c.SetComponentState(csWriting, true);
        }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        ~Writing() { c.SetComponentState(csWriting, false); }
    } writing(component);

    // Set here when WriteComponent is called directly without WriteRootComponent, so references
    // are written relative to this component.
    if (root_ == nullptr) root_ = &component;
    if (++componentDepth_ > kMaxWriteDepth) {
        --componentDepth_;
        throw EWriteError("Components nest too deeply to be written: " + component.Name());
    }
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{componentDepth_};
    // ReadChildren and ReadComponentRecord read these parts back in the same order: class name,
    // name, properties, end of list, children, end of list.
    WriteShortString(component.ClassName());
    WriteShortString(component.Name());
    {
        Restore<std::string> path(propPath_);
        propPath_.clear();
        WriteProperties(component);
    }
    WriteListEnd();
    component.GetChildren([this](TComponent* child) { WriteComponent(*child); });
    WriteListEnd();
}

void TWriter::WriteRootComponent(TComponent& root) {
    root_ = &root;
    WriteBytes(kFormStreamSignature, sizeof kFormStreamSignature);
    WriteComponent(root);
}

// ======================================================================= reader

TReader::~TReader() = default;

void TReader::Fail(const std::string& message) {
    // Every read error names the stream position where it happened.
    throw EReadError(message + " (form stream byte " + std::to_string(stream_.Position()) + ")");
}

void TReader::ReadBytes(void* buffer, std::size_t size) {
    if (size == 0) return;
    if (stream_.Read(buffer, static_cast<std::int64_t>(size)) != static_cast<std::int64_t>(size)) {
        Fail("The form stream ends early");
    }
}

std::size_t TReader::CheckedLength(std::uint32_t length) {
    const std::int64_t remaining = stream_.Size() - stream_.Position();
    // A declared length larger than what is left fails before a buffer of that size is allocated,
    // so a damaged length cannot ask for memory the stream does not back.
    if (static_cast<std::int64_t>(length) > remaining) Fail("The form stream ends early");
    return length;
}

std::string TReader::ReadShortString() {
    std::uint8_t length = 0;
    ReadBytes(&length, 1);
    std::string text(length, '\0');
    ReadBytes(text.data(), length);
    return text;
}

TValueType TReader::ReadValue() {
    std::uint8_t byte = 0;
    ReadBytes(&byte, 1);
    if (byte > vaInt64) {
        // Stepping back first makes the reported position that of the unknown tag.
        stream_.Seek(-1, soCurrent);
        Fail("Unknown value type " + std::to_string(byte));
    }
    return static_cast<TValueType>(byte);
}

bool TReader::EndOfList() {
    std::uint8_t byte = 0;
    ReadBytes(&byte, 1);
    // Peeks: the tag is read and the position restored, and vaNull marks the end of a list; at the
    // end of the stream ReadBytes fails instead.
    stream_.Seek(-1, soCurrent);
    return byte == vaNull;
}

TValueType TReader::NextValue() {
    const TValueType type = ReadValue();
    stream_.Seek(-1, soCurrent);
    return type;
}

void TReader::CheckValue(TValueType type) {
    const TValueType found = ReadValue();
    if (found != type) {
        stream_.Seek(-1, soCurrent);
        Fail("Expected " + ValueTypeName(type) + ", found " + ValueTypeName(found));
    }
}

// Each width is read into its own signed type, so an int8 byte FF returns -1 as a long long.
long long TReader::ReadInt64() {
    const TValueType type = ReadValue();
    unsigned char buffer[8];
    switch (type) {
        case vaInt8: ReadBytes(buffer, 1); return GetLittleEndian<std::int8_t>(buffer);
        case vaInt16: ReadBytes(buffer, 2); return GetLittleEndian<std::int16_t>(buffer);
        case vaInt32: ReadBytes(buffer, 4); return GetLittleEndian<std::int32_t>(buffer);
        case vaInt64: ReadBytes(buffer, 8); return GetLittleEndian<std::int64_t>(buffer);
        default:
            stream_.Seek(-1, soCurrent);
            Fail("Expected integer, found " + ValueTypeName(type));
    }
}

// Refuses values outside int rather than truncating them.
int TReader::ReadInteger() {
    const long long value = ReadInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("Integer " + std::to_string(value) + " out of range");
    }
    return static_cast<int>(value);
}

double TReader::ReadFloat() {
    // Any integer tag is accepted too and converted to double; only vaDouble reads its 8 bytes as
    // IEEE bits.
    if (NextValue() != vaDouble) return static_cast<double>(ReadInt64());
    ReadValue();
    unsigned char buffer[8];
    ReadBytes(buffer, 8);
    return std::bit_cast<double>(GetLittleEndian<std::uint64_t>(buffer));
}

std::string TReader::ReadString() {
    CheckValue(vaString);
    unsigned char buffer[4];
    ReadBytes(buffer, 4);
    std::string text(CheckedLength(GetLittleEndian<std::uint32_t>(buffer)), '\0');
    ReadBytes(text.data(), text.size());
    return text;
}

std::string TReader::ReadIdent() {
    CheckValue(vaIdent);
    return ReadShortString();
}

bool TReader::ReadBoolean() {
    const TValueType type = ReadValue();
    if (type != vaTrue && type != vaFalse) {
        stream_.Seek(-1, soCurrent);
        Fail("Expected Boolean, found " + ValueTypeName(type));
    }
    return type == vaTrue;
}

std::vector<std::uint8_t> TReader::ReadBinary() {
    CheckValue(vaBinary);
    unsigned char buffer[4];
    ReadBytes(buffer, 4);
    std::vector<std::uint8_t> bytes(CheckedLength(GetLittleEndian<std::uint32_t>(buffer)));
    ReadBytes(bytes.data(), bytes.size());
    return bytes;
}

std::uint64_t TReader::ReadSet(const TEnumInfo& elements) {
    CheckValue(vaSet);
    std::uint64_t bits = 0;
    for (;;) {
        const std::string name = ReadShortString();
        if (name.empty()) break;
        const int value = elements.ValueOf(name);
        // Unknown names and values beyond the 64 bits fail; a name given twice just sets its bit
        // again.
        if (value < 0 || value >= 64) Fail("Unknown set element " + name);
        bits |= std::uint64_t{1} << value;
    }
    return bits;
}

void TReader::SkipValue() {
    // Lists and collections recurse through here, so their nesting is bounded by kMaxDepth like
    // the other readers.
    DepthGuard guard(depth_, [this] { Fail("Values nest too deeply"); });
    const TValueType type = ReadValue();
    unsigned char buffer[4];
    switch (type) {
        // End of list is not a value, so finding one here means the stream is damaged.
        case vaNull: stream_.Seek(-1, soCurrent); Fail("Expected a value, found end of list");
        case vaList:
            while (!EndOfList()) SkipValue();
            ReadValue();
            break;
        case vaInt8: stream_.Seek(CheckedLength(1), soCurrent); break;
        case vaInt16: stream_.Seek(CheckedLength(2), soCurrent); break;
        case vaInt32: stream_.Seek(CheckedLength(4), soCurrent); break;
        case vaInt64:
        case vaDouble: stream_.Seek(CheckedLength(8), soCurrent); break;
        case vaString:
        case vaBinary:
            ReadBytes(buffer, 4);
            stream_.Seek(CheckedLength(GetLittleEndian<std::uint32_t>(buffer)), soCurrent);
            break;
        case vaIdent: ReadShortString(); break;
        case vaSet:
            while (!ReadShortString().empty()) {}
            break;
        case vaFalse:
        case vaTrue:
        case vaNil: break;
        case vaCollection:
            // A collection is skipped item by item, each item being a list of name and value
            // pairs, then one end of list for the whole collection.
            while (!EndOfList()) {
                ReadListBegin();
                while (!EndOfList()) {
                    if (ReadShortString().empty()) Fail("Property name expected");
                    SkipValue();
                }
                ReadListEnd();
            }
            ReadListEnd();
            break;
    }
}

void TReader::ReadSignature() {
    char signature[sizeof kFormStreamSignature];
    if (stream_.Read(signature, sizeof signature) != static_cast<std::int64_t>(sizeof signature) ||
        std::memcmp(signature, kFormStreamSignature, sizeof signature) != 0) {
        // Thrown without a position, because the stream may be shorter than the signature.
        throw EReadError("Not a form stream: the signature DSF1 is missing");
    }
}

void TReader::ReadProperty(TPersistent& instance) {
    DepthGuard guard(depth_, [this] { Fail("Objects nest too deeply"); });
    const std::string name = ReadShortString();
    if (name.empty()) Fail("Property name expected");

    // Objects on a dotted path ("Font.Color") are walked through their published properties.
    TPersistent* target = &instance;
    std::string_view rest = name;
    // Each segment before a dot must be a published object property: for Font.Color, Font yields
    // its object, and Color is then looked up on that object.
    for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
        const std::string step(rest.substr(0, dot));
        const TPropInfo* property = target->ClassInfo().FindProperty(step);
        TPersistent* next = property != nullptr && property->Kind() == tkClass
                                ? property->GetObject(target)
                                : nullptr;
        if (next == nullptr) Fail("Property " + name + " does not exist");
        target = next;
        rest.remove_prefix(dot + 1);
    }
    const std::string last(rest);
    try {
        // A name that is not published is offered to the target's defined properties.
        if (const TPropInfo* property = target->ClassInfo().FindProperty(last)) {
            ReadPropValue(*target, *property, name);
        } else {
            ReadDefined(*target, last);
        }
    } catch (const Exception&) {
        // Any error inside gets the full dotted name in front of its path.
        RethrowWithin(name);
    }
}

void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& property,
                            const std::string& where) {
    switch (property.Kind()) {
        case tkInteger:
        case tkChar: {
            // Read as 64 bits so that stored extents can be checked before the value is set.
            const long long value = ReadInt64();
            CheckStoredExtent(property, value);
            property.SetOrdinal(&instance, value);
            break;
        }
        case tkEnumeration: {
            const TValueType type = NextValue();
            long long value;
            if (type == vaTrue || type == vaFalse) {
                value = ReadBoolean() ? 1 : 0;
            } else if (type == vaIdent) {
                const std::string ident = ReadIdent();
                value = property.EnumInfo()->ValueOf(ident);
                if (value < 0) Fail("Invalid value " + ident);
            } else {
                value = ReadInt64();
            }
            property.SetOrdinal(&instance, value);
            break;
        }
        case tkSet: {
            const long long bits = NextValue() == vaSet
                                       ? static_cast<long long>(ReadSet(*property.EnumInfo()))
                                       : ReadInt64();
            property.SetOrdinal(&instance, bits);
            break;
        }
        case tkFloat: property.SetFloat(&instance, ReadFloat()); break;
        case tkString: property.SetString(&instance, ReadString()); break;
        // vaNil sets the property to null at once rather than through a fixup.
        case tkClass: {
            const TValueType type = NextValue();
            if (type == vaCollection) {
                auto* collection = dynamic_cast<TCollection*>(property.GetObject(&instance));
                if (collection == nullptr) Fail("Property does not hold a collection");
                ReadCollection(*collection);
            } else if (type == vaIdent) {
                if (!property.HasSetter()) Fail("Property is read-only");
                // References are only recorded here, because their target may come later in the
                // stream; the path lets FinishRead say where the reference was, and collections_
                // records which collections it sits in.
                fixups_.push_back({&instance, &property, ReadIdent(), componentPath_ + "." + where,
                                   collections_});
            } else if (type == vaNil) {
                ReadValue();
                property.SetObject(&instance, nullptr);
            } else {
                Fail("Invalid value for an object property: " + ValueTypeName(type));
            }
            break;
        }
        default: Fail("Property of a kind the form stream does not hold");
    }
}

void TReader::ReadDefined(TPersistent& instance, const std::string& name) {
    // Saved and restored so that a defined property read inside another one leaves the outer
    // search as it was.
    Restore<std::string> savedName(definedName_);
    Restore<bool> savedDone(definedDone_);
    definedName_ = name;
    definedDone_ = false;
    // DefineProperties calls DefineProperty for each defined name, and the one whose name matches
    // sets definedDone_.
    instance.DefineProperties(this);
    if (!definedDone_) Fail("Property " + name + " does not exist");
}

void TReader::DefineProperty(const std::string& name, const TReaderProc& readData,
                             const TWriterProc&, bool) {
    // Names match in any letter case, and only the first match reads the value.
    if (definedDone_ || !readData || !SameText(name, definedName_)) return;
    definedDone_ = true;
    // Find where the value ends, so that a reader that takes less than all of it (one that stops
    // at a value it does not expect) leaves the stream at the next property.
    const std::int64_t start = stream_.Position();
    SkipValue();
    const std::int64_t end = stream_.Position();
    stream_.SetPosition(start);
    {
        Restore<std::string> savedName(definedName_);
        definedName_.clear();
        readData(*this);
    }
    const std::int64_t position = stream_.Position();
    // Reading past the value would have eaten into the next property, so that fails.
    if (position > end) Fail("Defined property " + name + " read past its value");
    stream_.SetPosition(end);
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                   const TStreamProc&, bool) {
    if (definedDone_ || !readData || !SameText(name, definedName_)) return;
    definedDone_ = true;
    const std::vector<std::uint8_t> bytes = ReadBinary();
    TMemoryStream data;
    // The bytes go into a fresh memory stream rewound to 0, so readData sees only this value.
    if (!bytes.empty()) data.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    data.SetPosition(0);
    readData(data);
}

void TReader::ReadCollection(TCollection& collection) {
    DepthGuard guard(depth_, [this] { Fail("Collections nest too deeply"); });
    CheckValue(vaCollection);
    // References read into items that are about to be freed must not be set later.
    fixups_.erase(std::remove_if(fixups_.begin(), fixups_.end(),
                                 [&](const Fixup& f) {
                                     return std::find(f.within.begin(), f.within.end(),
                                                      &collection) != f.within.end();
                                 }),
                  fixups_.end());
    struct Update {
        TCollection& c;
        explicit Update(TCollection& collection) : c(collection) { c.BeginUpdate(); }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        ~Update() { c.EndUpdate(); }
    } update(collection);
    // Existing items are cleared and the stream's items added anew, all inside one BeginUpdate and
    // EndUpdate bracket.
    collection.Clear();
    // collections_ is the stack of collections being read, copied into each fixup made inside
    // them; Pop removes this one on any exit.
    collections_.push_back(&collection);
    struct Pop {
        std::vector<TCollection*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{collections_};
    // index counts items only to name them in error paths.
    for (int index = 0; !EndOfList(); ++index) {
        try {
            ReadListBegin();
            TCollectionItem* item = collection.Add();
            while (!EndOfList()) ReadProperty(*item);
            ReadListEnd();
        } catch (const Exception&) {
            RethrowWithin("[" + std::to_string(index) + "]");
        }
    }
    ReadListEnd();
}

void TReader::ReadComponentRecord(TComponent& component) {
    DepthGuard guard(depth_, [this] { Fail("Components nest too deeply"); });
    component.SetComponentState(csLoading, true);
    component.SetComponentState(csReading, true);
    // loadedSet_ keeps a component from being listed twice; loaded_ keeps first-seen order, in
    // which an owner's record comes before those of its children.
    if (loadedSet_.insert(&component).second) loaded_.push_back(&component);
    // An unnamed component appears in error paths under its class name.
    const std::string name = component.Name().empty() ? component.ClassName() : component.Name();
    Restore<std::string> path(componentPath_);
    componentPath_ = componentPath_.empty() ? name : componentPath_ + "." + name;
    try {
        while (!EndOfList()) ReadProperty(component);
        ReadListEnd();
        // csReading is cleared before the children are read, while csLoading stays set.
        component.SetComponentState(csReading, false);
        ReadChildren(component);
    } catch (const Exception&) {
        RethrowWithin(name);
    }
}

void TReader::ReadChildren(TComponent& parent) {
    while (!EndOfList()) {
        const std::string className = ReadShortString();
        const std::string name = ReadShortString();
        TComponent* child = nullptr;
        if (!name.empty()) {
            // A named child that already exists is reused, but it must be of the exact class the
            // stream holds.
            child = parent.FindComponent(name);
            if (child != nullptr && child->ClassName() != className) {
                Fail("Component " + name + " is a " + child->ClassName() +
                     ", the form stream holds a " + className);
            }
        }
        if (child == nullptr) {
            const TComponentFactory* factory = FindComponentClass(className);
            if (factory == nullptr) Fail("Class " + className + " not found");
            // The factory gets the parent as owner, and created_ lists the child so AbandonRead
            // can delete it if the read fails.
            child = (*factory)(&parent);
            created_.push_back(child);
            if (!name.empty()) child->SetName(name);
        }
        ReadComponentRecord(*child);
    }
    ReadListEnd();
}

TComponent* TReader::Resolve(const std::string& path) const {
    TComponent* component = root_;
    std::string_view rest = path;
    // Follows the path one name at a time through FindComponent, starting from the root; any
    // missing step gives null, and an empty path gives the root itself.
    while (component != nullptr && !rest.empty()) {
        const std::size_t dot = rest.find('.');
        component = component->FindComponent(std::string(rest.substr(0, dot)));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return component;
}

void TReader::FinishRead() {
    // Runs only after the whole tree is read, so a reference may name a component that appears
    // later in the stream.
    for (const Fixup& fixup : fixups_) {
        TComponent* target = Resolve(fixup.path);
        if (target == nullptr) {
            throw EFormReadError(fixup.where, "No component " + fixup.path);
        }
        try {
            fixup.property->SetObject(fixup.instance, target);
        } catch (const Exception& e) {
            throw EFormReadError(fixup.where, e.Message());
        }
    }
    // Once these are cleared, a failing Loaded below reaches AbandonRead with nothing left to
    // delete or to load again.
    fixups_.clear();
    created_.clear();
    // Loaded runs once for every component read, owner before owned, after everything is set.
    std::vector<TComponent*> loaded;
    // Swapped out first, so the list is already empty before any Loaded runs.
    loaded.swap(loaded_);
    loadedSet_.clear();
    for (TComponent* component : loaded) component->SetComponentState(csReading, false);
    // One failing Loaded does not keep the others loading; its error is reported afterwards.
    std::exception_ptr failure;
    for (TComponent* component : loaded) {
        try {
            component->Loaded();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TReader::AbandonRead() {
    fixups_.clear();
    // Free what this reader created, each through its topmost created owner.
    for (std::size_t i = created_.size(); i-- > 0;) {
        TComponent* component = created_[i];
        const bool ownerCreated =
            std::find(created_.begin(), created_.end(), component->Owner()) != created_.end();
        if (ownerCreated) continue;
        loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(),
                                     [&](TComponent* c) {
                                         for (TComponent* o = c; o != nullptr; o = o->Owner()) {
                                             if (o == component) return true;
                                         }
                                         return false;
                                     }),
                      loaded_.end());
        delete component;
    }
    created_.clear();
    // What was read into existing components stays; none of them may stay loading.
    std::vector<TComponent*> loaded;
    loaded.swap(loaded_);
    loadedSet_.clear();
    for (TComponent* component : loaded) component->SetComponentState(csReading, false);
    for (TComponent* component : loaded) {
        try {
            component->Loaded();
        } catch (...) {
            // The read's own error is the one to report.
        }
    }
}

void TReader::ReadRootComponent(TComponent& instance) {
    root_ = &instance;
    try {
        ReadSignature();
        const std::string className = ReadShortString();
        ReadShortString();  // the stream's name for it; the instance keeps its own
        // The class must match exactly, and a mismatch fails before anything is read into the
        // instance.
        if (className != instance.ClassName()) {
            Fail("The form stream holds a " + className + ", not a " + instance.ClassName());
        }
        ReadComponentRecord(instance);
        FinishRead();
    } catch (const EReadError&) {
        AbandonRead();
        throw;
    } catch (const Exception& e) {
        AbandonRead();
        throw EReadError(e.Message());
    } catch (...) {
        AbandonRead();
        throw;
    }
}

std::unique_ptr<TComponent> TReader::ReadNewRootComponent() {
    // Failures before the root exists throw without AbandonRead, because nothing has been created
    // yet.
    ReadSignature();
    const std::string className = ReadShortString();
    const std::string name = ReadShortString();
    const TComponentFactory* factory = FindComponentClass(className);
    if (factory == nullptr) Fail("Class " + className + " not found");
    std::unique_ptr<TComponent> component((*factory)(nullptr));
    root_ = component.get();
    // On failure the new root goes with the unique pointer, without a Loaded.
    auto abandon = [&] {
        // The root is not in created_, so AbandonRead does not delete it, but it is in loaded_;
        // taking it out keeps AbandonRead from calling its Loaded.
        loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), component.get()), loaded_.end());
        AbandonRead();
    };
    try {
        if (!name.empty()) component->SetName(name);
        ReadComponentRecord(*component);
        FinishRead();
    } catch (const EReadError&) {
        abandon();
        throw;
    } catch (const Exception& e) {
        abandon();
        throw EReadError(e.Message());
    } catch (...) {
        abandon();
        throw;
    }
    return component;
}

// ======================================================================= whole streams

void WriteComponentStream(TStream& stream, TComponent& component) {
    TWriter writer(stream);
    writer.WriteRootComponent(component);
}

void ReadComponentStream(TStream& stream, TComponent& instance) {
    TReader reader(stream);
    reader.ReadRootComponent(instance);
}

std::unique_ptr<TComponent> ReadNewComponentStream(TStream& stream) {
    TReader reader(stream);
    return reader.ReadNewRootComponent();
}

// ======================================================================= class registry

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
    std::lock_guard lock(RegistryMutex());
    // Registering a name again replaces its factory.
    Registry()[className] = std::move(factory);
}

void UnRegisterClass(const std::string& className) {
    std::lock_guard lock(RegistryMutex());
    Registry().erase(className);
}

const TComponentFactory* FindComponentClass(const std::string& className) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(className);
    // A pointer into the map, or null when the name is not registered.
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace dsp
