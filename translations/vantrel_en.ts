<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>vantrel::OverviewWindow</name>
    <message numerus="yes">
        <source>Separate %n uniform(s)</source>
        <translation>
            <numerusform>Separate %n uniform</numerusform>
            <numerusform>Separate %n uniforms</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::PaletteCommands</name>
    <message numerus="yes">
        <source>%n colour(s) of the palette cannot be shown exactly:</source>
        <translation>
            <numerusform>One colour of the palette cannot be shown exactly:</numerusform>
            <numerusform>%n colours of the palette cannot be shown exactly:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::SeparateDialog</name>
    <message numerus="yes">
        <source>Smallest distance %1 before, %2 after; %n uniform(s) changed.</source>
        <translation>
            <numerusform>Smallest distance %1 before, %2 after; %n uniform changed.</numerusform>
            <numerusform>Smallest distance %1 before, %2 after; %n uniforms changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more pair(s) of kept uniforms stay closer.</source>
        <translation>
            <numerusform>%n more pair of kept uniforms stays closer.</numerusform>
            <numerusform>%n more pairs of kept uniforms stay closer.</numerusform>
        </translation>
    </message>
</context>
</TS>
