// The program's Ctrl-Break (int 23h) and critical-error (int 24h) handlers (handlers.cpp installs
// them). They run with whatever DS the interrupted DOS call had, so their two flags live in the
// code segment, which CS reaches.
        .code16
        .text
        .globl BreakHandler, CriticalErrorHandler, BreakSeen, BreakEnds

// DOS saw a Ctrl-Break during one of its calls. Only the program's own check ends it: the break
// is noted and the call goes on. When EndByBreak asks DOS to end the program, a far return with
// the carry set has DOS do so.
BreakHandler:
        cmpb    $0, %cs:BreakEnds
        jne     1f
        movb    $1, %cs:BreakSeen
        iret
1:      stc
        lret

// A disk that is not ready, write-protected, unreadable: the DOS call fails, so the program shows
// its own error and DOS asks nothing. Where DOS allows no failing, it ends the program instead.
CriticalErrorHandler:
        movb    $3, %al
        iret

BreakSeen: .byte 0
BreakEnds: .byte 0

        .section .note.GNU-stack, "", @progbits
