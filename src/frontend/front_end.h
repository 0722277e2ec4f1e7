// The front end's phases as the driver runs them.
#pragma once

void InitSymTab();   // keywords and built-ins into the symbol table
void InitEmit();
void InitParser();
void InitLex();
void read_line();    // the first source line
void parser();       // the whole program; a compile error ends the run
void InitBackEnd();
void BackEnd();      // hands the program to the executor, which ends the run
