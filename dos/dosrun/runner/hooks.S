// The runner's interrupt hooks: int 16h (key polls feed the key script), int 33h (the mouse
// driver the script moves and clicks), int 1Ch (the timer's ticks, counted for the script's
// waits, whatever the program does to the BIOS's clock) and int 23h (Ctrl-Break, which the
// programs inherit). The first two switch to the runner's
// own stack and segments and call the C++ side with the caller's registers in HookRegs (in the
// data segment; the code segment holds only what the hooks reach through CS).
        .code16
        .text

        .globl HookInt16, HookInt33, HookInt1C, HookInt23, OldInt16, OldInt1C, ElapsedTicks
        .globl ChildBroken
HookInt1C:
        addl    $1, %cs:ElapsedTicks
        ljmp    *%cs:OldInt1C

// Ctrl-Break, raised by the program itself: DOSBox's own handler never comes back from it, so
// this one ends the program as DOS's does, and notes it when the program is the runner's child
// (its PSP names the runner's, which is CS, as its parent).
HookInt23:
        movb    $0x62, %ah
        int     $0x21
        movw    %cs, %ax
        movw    %bx, %ds
        cmpw    %ax, 0x16
        jne     1f
        movb    $1, %cs:ChildBroken
1:      movw    $0x4c00, %ax
        int     $0x21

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
        pushw   %ds
        movw    %cs:DataSegment, %ds
        movw    %ax, HookRegs
        movw    %bx, HookRegs+2
        movw    %cx, HookRegs+4
        movw    %dx, HookRegs+6
        popw    %ds
        pushl   $MouseService
        call    enter
        pushw   %ds
        movw    %cs:DataSegment, %ds
        movw    HookRegs, %ax
        movw    HookRegs+2, %bx
        movw    HookRegs+4, %cx
        movw    HookRegs+6, %dx
        popw    %ds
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
OldInt1C:  .long 0
ElapsedTicks: .long 0
ChildBroken: .byte 0

        .globl HookRegs
        .data
HookRegs:  .word 0, 0, 0, 0

        .bss
        .balign 4
hook_stack: .skip 2048
hook_stack_top:

        .section .note.GNU-stack, "", @progbits
