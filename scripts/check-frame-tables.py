#!/usr/bin/env python3
"""Checks that the unwinder finds the frame entry of every function of the programs named.

An exception finds its handler through the program's sorted table of frame entries
(.eh_frame_hdr): the unwinder takes the last entry that starts at or before the address it
unwinds from. GCC gives zero-size functions (bodies that are only __builtin_unreachable, the
remains of [[noreturn]] code in .cold clones) a frame entry of length zero, and such a function
can start where the next function starts. A linker that puts the empty entry where the lookup
lands for that address (LLVM's lld keeps it and drops the other) leaves the function without
unwind data: any exception thrown through it ends the program in std::terminate, even inside a
try that catches it.

For each program, every frame entry that covers any code is looked up by its own start address
as the unwinder does; the check fails, naming both functions, where the lookup yields another
entry.

Usage: check-frame-tables.py PROGRAM...
"""

import bisect
import struct
import subprocess
import sys

# Pointer encodings of the frame data (DW_EH_PE_*).
PE_OMIT = 0xFF
PE_FORMATS = {
    0x00: ("<Q", 8),  # absptr on a 64-bit target
    0x02: ("<H", 2),
    0x03: ("<I", 4),
    0x04: ("<Q", 8),
    0x0A: ("<h", 2),
    0x0B: ("<i", 4),
    0x0C: ("<q", 8),
}
PE_PCREL = 0x10
PE_DATAREL = 0x30


class CheckError(Exception):
    pass


def read_uleb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def read_sleb(data, pos):
    value, end = read_uleb(data, pos)
    bits = 7 * (end - pos)
    if data[end - 1] & 0x40:
        value -= 1 << bits
    return value, end


def read_encoded(data, pos, encoding, field_addr, data_base=0):
    """Reads a pointer in the given encoding; field_addr is the address of the field itself."""
    fmt = encoding & 0x0F
    if fmt == 0x01:
        value, end = read_uleb(data, pos)
    elif fmt == 0x09:
        value, end = read_sleb(data, pos)
    elif fmt in PE_FORMATS:
        code, size = PE_FORMATS[fmt]
        (value,) = struct.unpack_from(code, data, pos)
        end = pos + size
    else:
        raise CheckError(f"unknown pointer encoding 0x{encoding:02x}")
    application = encoding & 0x70
    if application == PE_PCREL:
        value += field_addr
    elif application == PE_DATAREL:
        value += data_base
    elif application != 0:
        raise CheckError(f"unsupported pointer encoding 0x{encoding:02x}")
    return value & 0xFFFFFFFFFFFFFFFF, end


class Elf:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
            raise CheckError("not a 64-bit little-endian ELF file")
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
        headers = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize)
                   for i in range(shnum)]
        names_offset = headers[shstrndx][4]
        self.sections = {}
        self.by_index = []
        for name_at, kind, _, addr, offset, size, link, _, _, entsize in headers:
            end = data.index(b"\0", names_offset + name_at)
            name = data[names_offset + name_at:end].decode()
            section = (name, kind, addr, offset, size, link, entsize)
            self.sections[name] = section
            self.by_index.append(section)

    def section(self, name):
        if name not in self.sections:
            raise CheckError(f"no {name} section")
        _, _, addr, offset, size, _, _ = self.sections[name]
        return addr, self.data[offset:offset + size]

    def functions_at(self):
        """Maps each start address to its function symbols, as (size, name) pairs."""
        result = {}
        for table in (".symtab", ".dynsym"):
            if table not in self.sections:
                continue
            _, _, _, offset, size, link, entsize = self.sections[table]
            strings = self.by_index[link][3]
            for at in range(offset, offset + size, entsize):
                name_at, info, _, _, value, sym_size = struct.unpack_from("<IBBHQQ", self.data, at)
                if info & 0x0F != 2 or value == 0:  # STT_FUNC only
                    continue
                end = self.data.index(b"\0", strings + name_at)
                name = self.data[strings + name_at:end].decode(errors="replace")
                result.setdefault(value, set()).add((sym_size, name))
            if result:
                break
        return result


def frame_entries(elf):
    """Yields (offset in .eh_frame, start address, length) for every frame entry."""
    base, data = elf.section(".eh_frame")
    cie_encodings = {}
    pos = 0
    while pos + 4 <= len(data):
        length, = struct.unpack_from("<I", data, pos)
        if length == 0:
            break
        header = 4
        if length == 0xFFFFFFFF:
            length, = struct.unpack_from("<Q", data, pos + 4)
            header = 12
        entry = pos
        id_at = pos + header
        end = id_at + length
        cie_id, = struct.unpack_from("<I", data, id_at)
        if cie_id == 0:
            cie_encodings[entry] = parse_cie(data, id_at + 4)
        else:
            cie = id_at - cie_id
            if cie not in cie_encodings:
                raise CheckError(f"frame entry at 0x{entry:x} names no earlier CIE")
            encoding = cie_encodings[cie]
            at = id_at + 4
            start, at = read_encoded(data, at, encoding, base + at)
            span, at = read_encoded(data, at, encoding & 0x0F, base + at)
            yield entry, start, span
        pos = end


def parse_cie(data, pos):
    """Returns the pointer encoding that a CIE's frame entries use."""
    version = data[pos]
    pos += 1
    end = data.index(b"\0", pos)
    augmentation = data[pos:end].decode()
    pos = end + 1
    if "eh" in augmentation:
        pos += 8
    _, pos = read_uleb(data, pos)  # code alignment
    _, pos = read_sleb(data, pos)  # data alignment
    if version == 1:
        pos += 1
    else:
        _, pos = read_uleb(data, pos)
    encoding = 0x00
    if augmentation.startswith("z"):
        _, pos = read_uleb(data, pos)
        for letter in augmentation[1:]:
            if letter == "R":
                encoding = data[pos]
                pos += 1
            elif letter == "L":
                pos += 1
            elif letter == "P":
                personality_encoding = data[pos]
                _, pos = read_encoded(data, pos + 1, personality_encoding & 0x0F, 0)
            elif letter not in "SB":
                raise CheckError(f"unknown CIE augmentation {augmentation!r}")
    return encoding


def lookup_table(elf, eh_frame_base):
    """The sorted (start address, entry offset in .eh_frame) pairs the unwinder searches."""
    base, data = elf.section(".eh_frame_hdr")
    version, frame_encoding, count_encoding, table_encoding = data[:4]
    if version != 1:
        raise CheckError(f"lookup table of version {version}")
    _, pos = read_encoded(data, 4, frame_encoding, base + 4, base)
    if count_encoding == PE_OMIT or table_encoding == PE_OMIT:
        raise CheckError("the frame data has no lookup table")
    count, pos = read_encoded(data, pos, count_encoding, base + pos, base)
    table = []
    for _ in range(count):
        start, pos = read_encoded(data, pos, table_encoding, base + pos, base)
        entry, pos = read_encoded(data, pos, table_encoding, base + pos, base)
        table.append((start, entry - eh_frame_base))
    return table


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True,
                             text=True, check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return {n: n for n in names}
    return dict(zip(names, out))


def check(path):
    """Returns the lines of the program's report and whether it passed."""
    elf = Elf(path)
    eh_frame_base = elf.sections[".eh_frame"][2] if ".eh_frame" in elf.sections else 0
    entries = {offset: (start, span) for offset, start, span in frame_entries(elf)}
    table = lookup_table(elf, eh_frame_base)
    starts = [start for start, _ in table]
    for start, offset in table:
        if offset not in entries:
            raise CheckError(f"the lookup table names no frame entry at 0x{start:x}")
    empty = sum(1 for _, span in entries.values() if span == 0)

    # Every address where an entry starts, in the table or not, and that code covers must be
    # looked up to an entry covering it; between these addresses the lookup does not change.
    # Entries at address zero describe code the linker discarded.
    code = sorted((start, span) for start, span in entries.values() if span > 0 and start > 0)
    code_starts = [start for start, _ in code]
    faults = []
    for address in sorted({start for start, _ in entries.values()}):
        owner = bisect.bisect_right(code_starts, address) - 1
        if owner < 0 or address >= code[owner][0] + code[owner][1]:
            continue
        # The unwinder's search: the last table entry starting at or before the address.
        found = bisect.bisect_right(starts, address) - 1
        found_start, found_span = entries[table[found][1]] if found >= 0 else (0, 0)
        if not found_start <= address < found_start + found_span:
            faults.append((address, code[owner], (found_start, found_span)))

    name = path.rsplit("/", 1)[-1]
    summary = (f"{name}: {len(entries)} frame entries ({empty} of length zero), "
               f"{len(table)} in the lookup table")
    if not faults:
        return [summary + ": every function's entry is found"], True

    symbols = elf.functions_at()

    def names_for(address, size):
        candidates = symbols.get(address, set())
        exact = [n for s, n in candidates if s == size]
        return exact or sorted(n for _, n in candidates)

    wanted = set()
    for _, owner, found in faults:
        wanted.update(names_for(*owner))
        wanted.update(names_for(*found))
    readable = demangle(wanted)

    def label(entry):
        found = [readable[n] for n in names_for(*entry)]
        return f"0x{entry[0]:x}, {entry[1]} bytes: " + (" = ".join(found) or "(no symbol)")

    lines = [summary + f": the lookup misses the entry at {len(faults)} address(es); exceptions "
             "thrown there end the program"]
    for address, owner, found in faults:
        lines.append(f"  0x{address:x} in {label(owner)}")
        lines.append(f"    the lookup yields {label(found)}")
    return lines, False


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    ok = misses = True
    for path in paths:
        try:
            lines, passed = check(path)
            misses = misses and passed
        except (OSError, CheckError, IndexError, struct.error, ValueError) as error:
            lines, passed = [f"{path}: cannot read its frame data: {error}"], False
        print("\n".join(lines), file=sys.stdout if passed else sys.stderr)
        ok = ok and passed
    if not misses:
        print("error: a zero-length frame entry hides the entry of the function that starts at "
              "the same address; link with mold or GNU ld (LLVM's lld writes such tables)",
              file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
