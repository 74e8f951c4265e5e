// The runner's interrupt hooks: int 16h (key polls feed the key script), int 33h (the mouse
// driver the script moves and clicks), int 21h's date and time and int 15h's wait (the virtual
// clock), and int 21h's input status, where DOS looks for a Ctrl-C (Ctrl-Break). They switch to the runner's own stack and segments and call the C++ side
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

        .globl HookInt16, HookInt33, HookInt21, HookInt15, OldInt16, OldInt21, OldInt15, ChildBroken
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
        cmpb    $0x0B, %ah
        je      InputStatus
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

// Input status with a Ctrl-C next in the type-ahead buffer. DOSBox's DOS does not look for one
// there, so the hook does what DOS does: it takes the Ctrl-C and calls int 23h. A handler that
// returns with IRET (or RETF, carry clear) lets the call go on; RETF with the carry set asks DOS
// to end the program as ended by Ctrl-Break, which the runner reports when the program is its
// own child (its PSP names the runner's, CS, as its parent). DOSBox's DOS knows no such end, so a
// grandchild ends with exit code 1, as the run-time ends on a DOS that carries out none: its
// parent sees a program left without a result, not a success.
InputStatus:
        pushw   %ds
        pushw   %bx
        movw    $0x40, %bx
        movw    %bx, %ds
        movw    0x1A, %bx               // the buffer's head
        cmpw    0x1C, %bx
        je      2f
        cmpb    $0x03, (%bx)
        jne     2f
        addw    $2, %bx
        cmpw    0x82, %bx
        jne     3f
        movw    0x80, %bx
3:      movw    %bx, 0x1A
        popw    %bx
        popw    %ds
        movw    %sp, %cs:break_sp
        int     $0x23
        pushfw                          // the flags as the handler left them
        pushw   %ax
        movw    %sp, %ax
        addw    $4, %ax                 // break_sp after IRET, break_sp - 2 after RETF
        cmpw    %cs:break_sp, %ax
        popw    %ax
        je      4f
        popfw
        popw    %cs:break_flags         // what RETF left of the int; a pop keeps the flags
        jnc     1b
        pushw   %ax
        pushw   %bx
        pushw   %ds
        movb    $0x62, %ah              // the current PSP
        int     $0x21
        movw    %bx, %ds
        movw    %cs, %ax
        cmpw    %ax, 0x16
        popw    %ds
        popw    %bx
        popw    %ax
        jne     5f
        movb    $1, %cs:ChildBroken
5:      movw    $0x4C01, %ax
        ljmp    *%cs:OldInt21
4:      popfw
        jmp     1b
2:      popw    %bx
        popw    %ds
        jmp     1b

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
break_sp:  .word 0
break_flags: .word 0
ChildBroken: .byte 0

        .globl HookRegs
        .data
HookRegs:  .word 0, 0, 0, 0

        .bss
        .balign 4
hook_stack: .skip 2048
hook_stack_top:

        .section .note.GNU-stack, "", @progbits
