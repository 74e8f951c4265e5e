// The runner's interrupt hooks: int 16h (key polls feed the key script), int 33h (the mouse
// driver the script moves and clicks), and int 21h's date and time and int 15h's wait (the
// virtual clock). They switch to the runner's own stack and segments and call the C++ side
// with the caller's registers in HookRegs (in the data segment; the code segment holds only
// what the hooks reach through CS).
        .code16
        .text

// ax, bx, cx, dx to HookRegs and back.
.macro SAVE_REGS
        pushw   %ds
        movw    %cs:DataSegment, %ds
        movw    %ax, HookRegs
        movw    %bx, HookRegs+2
        movw    %cx, HookRegs+4
        movw    %dx, HookRegs+6
        popw    %ds
.endm
.macro LOAD_REGS
        pushw   %ds
        movw    %cs:DataSegment, %ds
        movw    HookRegs, %ax
        movw    HookRegs+2, %bx
        movw    HookRegs+4, %cx
        movw    HookRegs+6, %dx
        popw    %ds
.endm

        .globl HookInt16, HookInt33, HookInt21, HookInt15, OldInt16, OldInt21, OldInt15
HookInt16:
        cmpb    $0x00, %ah
        je      1f
        cmpb    $0x01, %ah
        je      1f
        cmpb    $0x10, %ah
        je      1f
        cmpb    $0x11, %ah
        je      1f
        ljmp    *%cs:OldInt16
1:      pushw   %ds
        movw    %cs:DataSegment, %ds
        movw    %ax, HookRegs
        popw    %ds
        pushl   $KeyPoll
        call    enter
        ljmp    *%cs:OldInt16

HookInt33:
        SAVE_REGS
        pushl   $MouseService
        call    enter
        LOAD_REGS
        iret

HookInt21:
        cmpb    $0x2A, %ah
        jb      1f
        cmpb    $0x2D, %ah
        ja      1f
        SAVE_REGS
        pushl   $ClockService
        call    enter
        LOAD_REGS
        iret
1:      ljmp    *%cs:OldInt21

// The wait returns at once, with the carry clear as the BIOS answers.
HookInt15:
        cmpb    $0x86, %ah
        je      1f
        ljmp    *%cs:OldInt15
1:      SAVE_REGS
        pushl   $WaitService
        call    enter
        pushw   %bp
        movw    %sp, %bp
        andw    $0xFFFE, 6(%bp)         // the flags IRET takes back: above BP, IP and CS
        popw    %bp
        xorb    %ah, %ah
        iret

// Calls the C++ function whose address the caller pushed, on the runner's stack; all registers
// but those the caller reloads from HookRegs come back as they were.
enter:
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movw    %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        movw    %sp, %bp
        movl    42(%bp), %eax           // the function, above 8 (segments) + 32 (pushal) + 2 (return)
        movw    %cs:DataSegment, %bx
        movw    %bx, %ss
        movl    $hook_stack_top, %esp
        movw    %bx, %ds
        movw    %bx, %es
        cld
        calll   *%eax
        cli
        movw    %cs:saved_ss, %ss
        movl    %cs:saved_esp, %esp
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        retw    $4

saved_ss:  .word 0
saved_esp: .long 0
OldInt16:  .long 0
OldInt21:  .long 0
OldInt15:  .long 0

        .globl HookRegs
        .data
HookRegs:  .word 0, 0, 0, 0

        .bss
        .balign 4
hook_stack: .skip 2048
hook_stack_top:

        .section .note.GNU-stack, "", @progbits
