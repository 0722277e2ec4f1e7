-- Compression with zlib: whole sequences of bytes in and out, and CRC-32.

include dll.e

type bytes(object s)
    if sequence(s) then
        for i = 1 to length(s) do
            if not integer(s[i]) then
                return 0
            elsif s[i] < 0 or s[i] > 255 then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type level(object n)
    if integer(n) then
        return n >= -1 and n <= 9
    end if
    return 0
end type

atom zlib
integer compress2_, uncompress_, bound_, crc32_, version_
zlib = 0

procedure open_zlib()
    zlib = open_dll({"libz.so.1", "z"})
    if zlib = 0 then
        machine_proc(84, "zlib.e: the zlib library does not open: " & dll_error())
    end if
    compress2_ = define_c_func(zlib, "compress2", {C_POINTER, C_POINTER, C_POINTER, C_ULONG, C_INT}, C_INT)
    uncompress_ = define_c_func(zlib, "uncompress", {C_POINTER, C_POINTER, C_POINTER, C_ULONG}, C_INT)
    bound_ = define_c_func(zlib, "compressBound", {C_ULONG}, C_ULONG)
    crc32_ = define_c_func(zlib, "crc32", {C_ULONG, C_POINTER, C_UINT}, C_ULONG)
    version_ = define_c_func(zlib, "zlibVersion", {}, C_POINTER)
end procedure

-- The version of the zlib library in use, as "1.2.13".
global function zlib_version()
    if zlib = 0 then
        open_zlib()
    end if
    return peek_string(c_func(version_, {}))
end function

global function версия_zlib()
    return zlib_version()
end function

-- The zlib stream of data, compressed at a level from 1 (fastest) to 9
-- (smallest); 0 stores, -1 is zlib's default (6).
global function zlib_compress(bytes data, level n)
    atom input, output, size
    integer rc
    sequence result
    if zlib = 0 then
        open_zlib()
    end if
    input = allocate(length(data) + 1)
    poke(input, data)
    size = allocate(8)
    poke8(size, c_func(bound_, {length(data)}))
    output = allocate(peek8u(size))
    rc = c_func(compress2_, {output, size, input, length(data), n})
    result = peek({output, peek8u(size)})
    free(input)
    free(output)
    free(size)
    if rc != 0 then
        machine_proc(84, sprintf("zlib_compress: zlib's error %d", rc))
    end if
    return result
end function

global function сжать_zlib(bytes data, level n)
    return zlib_compress(data, n)
end function

-- The bytes a zlib stream holds, or -1 when the stream is damaged.
global function zlib_decompress(bytes stream)
    atom input, output, size
    integer rc, room
    sequence result
    if zlib = 0 then
        open_zlib()
    end if
    input = allocate(length(stream) + 1)
    poke(input, stream)
    size = allocate(8)
    room = length(stream) * 4 + 1024
    while 1 do
        output = allocate(room)
        poke8(size, room)
        rc = c_func(uncompress_, {output, size, input, length(stream)})
        if rc != -5 then
            exit
        end if
        free(output)  -- Z_BUF_ERROR: more room
        room *= 4
    end while
    result = peek({output, peek8u(size)})
    free(input)
    free(output)
    free(size)
    if rc != 0 then
        return -1
    end if
    return result
end function

global function распаковать_zlib(bytes stream)
    return zlib_decompress(stream)
end function

-- The CRC-32 of data, as zlib and gzip compute it.
global function crc32(bytes data)
    atom input, crc
    if zlib = 0 then
        open_zlib()
    end if
    input = allocate(length(data) + 1)
    poke(input, data)
    crc = c_func(crc32_, {0, input, length(data)})
    free(input)
    return crc
end function

global function контрольная_сумма_crc32(bytes data)
    return crc32(data)
end function
