// A fresh front end for each test: symbol table, scanner tables, an empty
// file list and line list, in a temporary working directory (compile errors
// write "ex.err" there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "executor/fatal.h"
#include "frontend/compile_errors.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/parser.h"
#include "frontend/scanner.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "values/object.h"
#include "test_support.h"

class FrontEndTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::filesystem::path old_cwd;

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");  // the child keeps our directory
        static bool memory_ready = (InitEMalloc(), true);
        (void)memory_ready;
        old_cwd = std::filesystem::current_path();
        dir = make_scratch_dir("front1");
        std::filesystem::current_path(dir);
        file_name.assign(1, "");
        file_name_entered.clear();
        main_path = "./";
        qxdir = "/nonexistent-qxdir";
        unsetenv("QXINC");
        StartSource(nullptr);
        InitGlobals();
        ResetTP();
        OpTypeCheck = 1;
        OpWarning = 1;
        warning_list.clear();
        Errors = 0;
        InitSymTab();
        InitLex();
        parsing.CurrentSub = symtab.TopLevelSub;
    }

    void TearDown() override {
        if (reader.src_file) fclose(reader.src_file);
        reader.src_file = nullptr;
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    void write_file(const std::filesystem::path &path, const std::string &text) {
        std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Makes `text` the main file and reads its first line.
    void open_main(const std::string &text, const std::string &name = "prog.ex") {
        write_file(name, text);
        file_name.assign({"", name});
        main_path = get_file_path(name);
        reader.current_file_no = 1;
        reader.line_number = 0;
        reader.src_file = fopen(name.c_str(), "r");
        ASSERT_NE(reader.src_file, nullptr);
        read_line();
    }

    // Every token up to the end of the main file (that one excluded).
    std::vector<Token> all_tokens() {
        std::vector<Token> out;
        for (int guard = 0; guard < 10000; guard++) {
            Token t = Scanner();
            if (t.number == TK_END_OF_FILE) break;
            out.push_back(t);
        }
        return out;
    }

    static std::string read_file(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A compile error ends the process: run `body` in a (forked) death test
// that must exit with status 1; the report it left is then in "ex.err" of the
// test's directory. Standard input is empty so the "Press Enter" wait ends.
#define EXPECT_COMPILE_ERROR(body)                                    \
    do {                                                              \
        std::filesystem::remove("ex.err");                            \
        EXPECT_EXIT(                                                  \
            {                                                         \
                if (!freopen("/dev/null", "r", stdin)) abort();       \
                body;                                                 \
            },                                                        \
            ::testing::ExitedWithCode(1), "");                        \
    } while (0)
