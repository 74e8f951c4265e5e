// Entry of a program in the small model (see exe.ld): DOS has set CS to the PSP and SS:SP to the
// top of the data segment. The compiled code is 32-bit code run in real mode, so the upper
// halves of the registers it uses for addresses must be zero, and DS = ES = SS.
//
// Up to CpuIs386 only instructions of the 8086 (no operand or address size prefix, no push of
// an immediate): an older CPU must get as far as the message. Bits 12-15 of FLAGS (IOPL, NT)
// cannot be cleared on an 8086 or 80186 and cannot be set on a 286 in real mode; a 386 keeps
// what is written (in virtual 8086 mode at least NT).
        .code16
        .section .start, "ax"
        .globl _start
_start:
        movw    %ss, %ax
        movw    %ax, %ds
        movw    %ax, %es
        pushf
        popw    %cx
        movw    %cx, %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      NotA386
        movw    %cx, %ax
        orw     $0xF000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        pushw   %cx
        popf
        testw   $0xF000, %ax
        jnz     CpuIs386
NotA386:
        movw    $No386, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

        .section .rodata
No386:
        .ascii  "Dieses Programm braucht einen 386er oder neueren Prozessor.\r\n$"
        .section .start, "ax"

        .globl CpuIs386
CpuIs386:
        movw    %ss, %ax
        movw    %ax, %cs:DataSegment
        cli
        movl    $__stack_top, %esp
        sti
        xorl    %ebp, %ebp
        cld
#ifdef TAKTWERK_DOS_COPROCESSOR
        call    CheckCoprocessor
#endif
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xorb    %al, %al
        rep stosb
        movl    $__init_array_start, %esi
1:      cmpl    $__init_array_end, %esi
        jae     2f
        pushl   %esi
        calll   *(%esi)
        popl    %esi
        addl    $4, %esi
        jmp     1b
2:      calll   DosProgramStart
        movb    $0x4c, %ah
        int     $0x21

#ifdef TAKTWERK_DOS_COPROCESSOR
// A program built for the coprocessor ends at once without one. Without a coprocessor the
// stores of fnstsw and fnstcw do not happen (or store the bus's ones), so the words keep what
// was there; a present one has status 0 and control word 0x037F (low bits 0x3F, bit 12 0) after
// fninit. The precision is then set to that of a double, as the programs' arithmetic expects.
CheckCoprocessor:
        fninit
        movw    $0x5A5A, %ax
        pushw   %ax
        movw    %sp, %bx
        fnstsw  (%bx)
        cmpb    $0, (%bx)
        jne     1f
        movw    %ax, (%bx)
        fnstcw  (%bx)
        movw    (%bx), %ax
        andw    $0x103F, %ax
        cmpw    $0x003F, %ax
        jne     1f
        movw    $0x027F, (%bx)
        fldcw   (%bx)
        popw    %ax
        ret
1:      movb    $0x09, %ah
        movw    $NoCoprocessor, %dx
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

        .section .rodata
NoCoprocessor:
        .ascii  "Dieses Programm braucht einen mathematischen Koprozessor (80387).\r\n$"
        .section .start, "ax"
#endif

// The data segment, for code that runs with another DS (interrupt hooks).
        .globl DataSegment
DataSegment:
        .word   0

// uint16_t DosExec(const char* path, const void* parameterBlock), arguments on the stack: DOS
// function 4Bh. DOS 2 left no register but CS:IP intact, so the stack is saved in the code
// segment and the segments come back from there.
        .text
        .globl DosExec
DosExec:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %edx
        movl    24(%esp), %ebx
        movw    %sp, %cs:saved_sp
        movw    $0x4b00, %ax
        int     $0x21
        cli
        movw    %cs:DataSegment, %cx
        movw    %cx, %ss
        movw    %cs:saved_sp, %sp
        movw    %cx, %ds
        movw    %cx, %es
        sti
        cld
        movzwl  %sp, %esp
        jc      3f
        xorw    %ax, %ax
3:      movzwl  %ax, %eax
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl
saved_sp:
        .word   0

        .section .note.GNU-stack, "", @progbits
